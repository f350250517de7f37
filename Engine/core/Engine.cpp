#include "Engine/core/Engine.h"

#include "Engine/actions/ActionQueue.h"
#include "Engine/core/Log.h"
#include "Engine/core/SineTable.h"
#include "Engine/core/Utf.h"
#include "Engine/core/null/NullOperatingSystem.h"
#include "Engine/files/CFileSystem.h"
#include "Engine/render/TextureResource.h"
#include "Engine/render/null/NullGraphicsDevice.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

namespace Xal {

namespace {
CEngine* g_Engine = nullptr;
// Image pixels loaded but not drawn for two passes this far apart (about two to four
// seconds) are freed; the device copies of drawn images make theirs unneeded anyway.
constexpr uint64_t kIdlePixelFrames = 120;
constexpr int kIdlePixelPasses = 2;
// Device copies of images not drawn for about half a minute are freed too (a software
// driver keeps them in our memory): the level's opening dialog, windows long closed.
// Drawing one again decodes it from its file, a few milliseconds once.
constexpr int kIdleDevicePasses = 15;
} // namespace

CEngine& GetEngine() { return *g_Engine; }
bool HasEngine() { return g_Engine != nullptr; }

CEngine::CEngine(SEngineSetup setup)
{
    g_Engine = this;
    std::string working = setup.workingFolder;
    if (working.empty()) {
        std::error_code error;
        working = std::filesystem::current_path(error).string();
    }
    screen.resourcesFolder = working + "/Resources/";
    screen.desktop = designSize;

    os = setup.makeOperatingSystem ? setup.makeOperatingSystem(*this) : std::make_unique<CNullOperatingSystem>(*this);
    time = setup.makeTimeManager ? setup.makeTimeManager() : std::make_unique<CTimeManager>();
    textures = std::make_unique<CTextureManager>();
    files = std::make_unique<CFileSystem>(screen.resourcesFolder,
                                          [this](const std::string& path) { return editions.Resolve(path); }, working);
    resources = std::make_unique<CResourceManager>(*files, [this](const std::string& path) { return editions.Resolve(path); });

    // The game makes the slots again with its own profile class; these serve the engine alone.
    players.Create([] { return std::make_unique<CBasePlayer>(); });
    players.Connect(files.get(), &config, [this](const CBasePlayer& player) { ApplyPlayerSettings(player); });

    RegisterEngineTypes(guiCreators);
    guiCreators.RegisterType("action_queue", [] { return std::make_unique<CActionQueue>(); });
    cursor.AddState("normal", "images/cursor.png");
    cursor.AddState("over", "images/left_side.png");
}

CEngine::~CEngine()
{
    if (g_Engine == this) g_Engine = nullptr;
}

void CEngine::Configure()
{
    SineTable::Fill();
    editions.Load(editionFile, editionsFolder);
    files->OpenPack();
    config.Load(configPath);
}

void CEngine::FitToPhysical(Vector physical)
{
    logicalSize = designSize;
    FitDisplay(screen, designSize, physical);
}

bool CEngine::Start()
{
    FitToPhysical(windowedSize);
    if (!os->CreateMainWindow()) return false;
    time->Init();
    std::srand(static_cast<unsigned>(time->ReadTimer()));

    render.designSize = designSize;
    const int pixelWidth = int(screen.physical.x), pixelHeight = int(screen.physical.y);
    if (!os->NativeWindow())
        render.InitDevice(std::make_shared<CNullGraphicsDevice>(), pixelWidth, pixelHeight);
    else if (!render.InitDevice(os->NativeWindow(), pixelWidth, pixelHeight, fullscreen))
        Info("Could not create Direct3D Object");

    textures->Init();
    fonts.Load(fontsPath);
    localization.Load(stringsPath);
    atlases.LoadAtlases(atlasFolder);
    // The fonts', strings' and atlases' documents now live in their tables: their megabytes
    // of parsed XML go now, not at the first change of scene.
    resources->Collect();
    sound.Init();
    videoManager.Init(1);

    windowTitle = localization.GetText("common_window_title");
    os->SetWindowTitle(windowTitle);

    std::string company, product, publisher;
    config.GetString("company_name", company);
    config.GetString("product_name", product);
    config.GetString("publisher_name", publisher);
    players.SetFolder(company, product, publisher);
    players.LoadAll();
    players.NotifyProfilesLoaded();

    scripts.Init();

    std::string startScene;
    config.GetString("start_scene", startScene);
    if (startScene.empty()) {
        Info("No start scene: the configuration has no \"start_scene\"");
        return true;
    }
    if (!scenes.IsRegistered(startScene)) Info("Start scene \"%s\" is not registered", startScene.c_str());
    scenes.OpenScene(startScene);
    return true;
}

void CEngine::Shutdown()
{
    // The engine is never deleted: the decoding worker is stopped here, before the exit.
    videoManager.Shutdown();
    sound.Shutdown();
}

void CEngine::Update()
{
    frameDelta = time->GetDeltaTime();
    if (frameDelta > kMaxFrameDelta) frameDelta = kMaxFrameDelta;
    totalTime += frameDelta;
    sound.Update(frameDelta);
    cursor.UpdateImage();
    tweens.Update(frameDelta);
    videoManager.Update(static_cast<float>(frameDelta));
    scenes.Update();
}

void CEngine::Draw()
{
    render.BeginFrame();
    render.Flush(true);
    // Only the design band (the full width, the design height less a unit at each edge) is
    // drawn on. physical.x logical units cover the window's width only while a unit is at
    // least a pixel; smaller windows need the window's own width in units.
    const float bandWidth = std::max(screen.physical.x, screen.physical.x / screen.scale.x);
    render.BeginDesignBand(stencilQuad, bandWidth, designSize.y - 2);
    scenes.Draw();
    cursor.DrawAt(input.mouse);
    render.Flush(true);
    render.EndDesignBand();
    render.Flush(true);
    render.EndFrame();
    ++frameCount;
    if (frameCount % kIdlePixelFrames == 0 && resources) DropIdlePixels(*resources, kIdlePixelPasses, kIdleDevicePasses);
}

void CEngine::SetFullscreen(bool on)
{
    fullscreen = on;
    if (!on) logicalSize = windowedSize;
    os->ApplyDisplayMode(on);
}

void CEngine::ApplyPlayerSettings(const CBasePlayer& player)
{
    // The game's own cursor shows only for a player who chose it; else the system's does.
    cursor.SetCursorVisible(player.customCursor);
    os->ShowSystemCursor(!player.customCursor);
    SetFullscreen(player.fullscreen);
    const auto share = [](float percent) { return percent > 0 ? std::min(percent, 100.0f) / 100.0f : 0.0f; };
    sound.SetGroupVolume("ambience", share(player.soundVolume));
    sound.SetGroupVolume("sounds", share(player.soundVolume));
    sound.SetGroupVolume("music", share(player.musicVolume));
}

void CEngine::RequestQuit()
{
    quit = true;
    players.SaveCurrent();
}

void CEngine::OnWindowKeyDown(int virtualKey, char16_t typed)
{
    const bool modifier = virtualKey == VK::Control || virtualKey == VK::Shift || virtualKey == VK::Menu ||
                          virtualKey == VK::LShift || virtualKey == VK::RShift || virtualKey == VK::LControl ||
                          virtualKey == VK::RControl || virtualKey == VK::LMenu || virtualKey == VK::RMenu ||
                          virtualKey == 0;
    if (typed != 0 && !modifier) input.lastChar = std::u16string(1, typed);
    scenes.OnKeyDown(virtualKey);
    input.keys[virtualKey & 0xFF] = 1;
}

void CEngine::OnWindowKeyUp(int virtualKey)
{
    if (virtualKey == VK::F8) SetFullscreen(!fullscreen);
    scenes.OnKeyUp(virtualKey);
    input.keys[virtualKey & 0xFF] = 0;
}

void CEngine::OnWindowMouseMove(float pixelX, float pixelY)
{
    input.mouse = MapMouse(screen, logicalSize, pixelX, pixelY);
    scenes.OnMouseMove();
}

void CEngine::OnWindowMouseButton(int button, bool down)
{
    if (down) scenes.OnMouseDown(button);
    else scenes.OnMouseUp(button);
}

void CEngine::OnWindowWheel(float delta) { input.wheel = delta; }

void CEngine::OnWindowActivate(bool active)
{
    paused = !active;
    if (active) {
        sound.ResumeAll();
        render.CheckDevice();
        scenes.Reanchor();
        scenes.OnDeviceRestored();
        time->GetDeltaTime(); // the inactive time is not a frame step
    } else {
        sound.PauseAll();
        render.CheckDevice();
    }
}

void CEngine::OnWindowSizeMove(bool begins)
{
    paused = begins;
    if (begins) {
        sound.PauseAll();
        render.CheckDevice();
    } else {
        sound.ResumeAll();
        render.CheckDevice();
        time->GetDeltaTime();
    }
}

void CEngine::OnWindowResized(int width, int height)
{
    if (fullscreen || width <= 0 || height <= 0) return;
    windowedSize = {float(width), float(height), 0};
    FitToPhysical(windowedSize);
    if (os->NativeWindow()) render.InitDevice(os->NativeWindow(), width, height, false);
    scenes.Reanchor();
}

} // namespace Xal
