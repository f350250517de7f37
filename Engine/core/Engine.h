#pragma once

#include "Engine/actions/ActionFactory.h"
#include "Engine/actions/TweenManager.h"
#include "Engine/audio/SoundManager.h"
#include "Engine/core/Config.h"
#include "Engine/core/EditionMap.h"
#include "Engine/core/InputState.h"
#include "Engine/core/OperatingSystem.h"
#include "Engine/core/PlayerManager.h"
#include "Engine/core/ScreenMetrics.h"
#include "Engine/core/TimeManager.h"
#include "Engine/core/Types.h"
#include "Engine/files/FileSystem.h"
#include "Engine/files/ResourceManager.h"
#include "Engine/render/Atlas.h"
#include "Engine/render/Mesh.h"
#include "Engine/render/Render.h"
#include "Engine/render/TextureManager.h"
#include "Engine/scene/CursorObject.h"
#include "Engine/scene/SceneManager.h"
#include "Engine/scene/TypeRegistry.h"
#include "Engine/script/ScriptManager.h"
#include "Engine/text/FontRegistry.h"
#include "Engine/text/Localization.h"
#include "Engine/video/VideoManager.h"

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace Xal {

// How the platform pieces are made; tests swap in headless ones.
struct SEngineSetup {
    std::string workingFolder;  // empty: the process's working folder
    std::function<std::unique_ptr<IOperatingSystem>(class CEngine&)> makeOperatingSystem;
    std::function<std::unique_ptr<ITimeManager>()> makeTimeManager;
};

// The one engine object: owns every service and runs the frame loop.
class CEngine {
public:
    // Longest frame step: below 25 frames a second the game slows down instead of jumping.
    static constexpr double kMaxFrameDelta = 0.04;

    explicit CEngine(SEngineSetup setup = {});
    ~CEngine();
    CEngine(const CEngine&) = delete;
    CEngine& operator=(const CEngine&) = delete;

    // Sine table, edition map, pack file, configuration.
    void Configure();
    // Display fit, window, clock, device and every service up to the start scene.
    // False when no window could be opened.
    bool Start();
    void RunMessageLoop() { os->RunMessageLoop(); }
    void Shutdown();

    void Update();
    void Draw();

    void SetFullscreen(bool on);
    // A profile's settings at start: cursor, display mode and group volumes.
    void ApplyPlayerSettings(const CBasePlayer& player);
    void RequestQuit();
    double ReadTimer() { return time->ReadTimer(); }
    double GetDeltaTime() { return time->GetDeltaTime(); }
    void FitToPhysical(Vector physical);

    // What the window layer reports, already translated to engine terms.
    void OnWindowKeyDown(int virtualKey, char16_t typed);
    void OnWindowKeyUp(int virtualKey);
    void OnWindowMouseMove(float pixelX, float pixelY);
    void OnWindowMouseButton(int button, bool down);
    void OnWindowWheel(float delta);
    void OnWindowActivate(bool active);
    void OnWindowSizeMove(bool begins);
    void OnWindowResized(int width, int height);
    void OnWindowMaximized() { SetFullscreen(true); }
    void OnWindowClose() { RequestQuit(); }

    std::string fontsPath = "xml/fonts.xml";
    std::string stringsPath = "xml/strings.xml";
    std::string configPath = "xml/config.xml";
    std::string atlasFolder = "atlases";
    std::string editionFile = "edition.xml";
    std::string editionsFolder = "xml/editions";
    Vector designSize{1024, 768, 0};
    Vector windowedSize{1024, 768, 0};
    Vector logicalSize{1024, 768, 0};
    bool fullscreen = false;
    bool quit = false;
    bool paused = false;
    std::string defaultFont = "minion_bold_20";
    double frameDelta = 0.0;
    double totalTime = 0.0;
    CConfig config;
    CSceneManager scenes;
    CFontRegistry fonts;
    CLocalization localization;
    CPlayerManager players;
    CVideoManager videoManager;
    CSoundManager sound;
    std::unique_ptr<IOperatingSystem> os;
    std::unique_ptr<ITimeManager> time;
    std::unique_ptr<ITextureManager> textures;
    std::unique_ptr<IFileSystem> files;
    CRender render;
    SScreenMetrics screen;
    CInputState input;
    CTweenManager tweens;
    CTypeRegistry guiCreators;
    CActionFactory actionFactory;
    CAtlasTable atlases;
    CEditionMap editions;
    std::unique_ptr<CResourceManager> resources;
    // The design band written into the stencil at the start of every frame.
    SMesh stencilQuad;
    CScriptManager scripts;
    CCursorObject cursor;

    std::u16string windowTitle = u"Xal: Game Engine";
    uint64_t frameCount = 0;
};

// The process-wide engine; set by the constructor, cleared by the destructor.
CEngine& GetEngine();
bool HasEngine();

} // namespace Xal
