/*
 * Shows a loading bar while a worker thread loads textures and sounds. The threads meet in the
 * atomic target: Load raises it after its steps, and Update moves shown towards it and redraws the
 * bar. Once shown reaches 1, Leave fades the overlay in and switches to the next scene.
 */
#include "Game/menu/ScenePreloader.h"

#include "Engine/core/Engine.h"
#include "Engine/core/Log.h"
#include "Engine/core/Thread.h"
#include "Engine/core/Utf.h"
#include "Engine/scene/SliderObject.h"
#include "Engine/text/LabelObject.h"
#include "Game/menu/ProfileAccess.h"
#include "Game/menu/SceneFlow.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {

int RunLoader(Xal::CThread&, void* preloader)
{
    static_cast<CScenePreloader*>(preloader)->Load();
    return 0;
}

// Loads a texture into the resource table and keeps it there for the whole run.
void KeepTexture(const char* path)
{
    Xal::CEngine& engine = Xal::GetEngine();
    if (engine.resources && !engine.resources->Get(path)) Xal::Info("Preloader: %s could not be loaded", path);
}

} // namespace

CScenePreloader::CScenePreloader(std::string name) : CBaseScene(std::move(name)) {}

// Defined here, where CThread is a complete type, because the unique_ptr needs that to delete it.
CScenePreloader::~CScenePreloader() = default;

void CScenePreloader::OnShow()
{
    LoadFromFile(kScreen);
    bar = dynamic_cast<Xal::CSliderObject*>(GetChild("preloader", true));
    label = dynamic_cast<Xal::CLabelObject*>(GetChild("percent_label", true));
    if (label && !label->GetText().empty()) labelTemplate = label->GetText();
    if (bar) bar->SetValue(0.0f);
    if (label) label->SetText(u"0%");
    if (Xal::CBaseObject* overlay = GetChild("overlay", true)) overlay->SetVisible(false);
    // Reset before the thread starts; a later reset could wipe out progress already reported and
    // the bar would never fill.
    target = 0.0f;
    shown = 0.0f;
    StartLoader();
}

void CScenePreloader::StartLoader()
{
    // One loader per scene object: a second call does nothing.
    if (!loader) loader = Xal::CThread::Create(RunLoader, this);
}

void CScenePreloader::Load()
{
    if (!Xal::HasEngine()) return;
    Xal::CEngine& engine = Xal::GetEngine();
    KeepTexture(kWorkerAtlas);
    target = 0.1f;
    engine.sound.LoadSounds("xml/sounds_1.xml");
    target = 0.2f;
    engine.sound.LoadSounds("xml/sounds_2.xml");
    target = 0.4f;
    engine.sound.LoadSounds("xml/sounds_3.xml");
    const IProfileAccess& profile = Profiles();
    const float sounds = float(profile.SoundVolume()) / 100.0f;
    engine.sound.SetGroupVolume("ambience", sounds);
    engine.sound.SetGroupVolume("sounds", sounds);
    engine.sound.SetGroupVolume("music", float(profile.MusicVolume()) / 100.0f);
    target = 0.6f;
    KeepTexture(kElementsAtlas);
    // Must stay the last step, because reaching 1 lets Update leave the scene.
    target = 1.0f;
}

int CScenePreloader::Update()
{
    const int result = CBaseScene::Update();
    const float goal = target.load();
    if (shown < kEnded && goal > shown) {
        // The step is capped at the goal: from 0.15 with a goal of 0.2, a frame of 0.1 s stops at
        // 0.2.
        shown = std::min(shown + float(Xal::GetEngine().frameDelta), goal);
        ShowProgress();
    }
    // The exact comparison works because min returns the goal itself, which is exactly 1.0f at the
    // end.
    if (shown == 1.0f) {
        // 2.0 fails both tests in later frames, so Leave runs once.
        shown = kEnded;
        Leave();
    }
    return result;
}

void CScenePreloader::ShowProgress()
{
    if (bar) bar->SetValue(shown);
    // The cast cuts off the fraction, so 0.456 shows as 45.
    if (label) label->SetText(FillTemplate(labelTemplate, Xal::Utf8ToUtf16(std::to_string(int(shown * 100.0f)))));
}

void CScenePreloader::Leave()
{
    Xal::CBaseObject* overlay = GetChild("overlay", true);
    const auto next = [](void*) { SwitchScene(kScenePreloader, ConfiguredScene("after_preloader_scene", kSceneTitle)); };
    if (!overlay) {
        next(nullptr);
        return;
    }
    overlay->SetVisible(true);
    // Starts fully transparent, so the fade to 255 covers the screen gradually.
    overlay->SetColor(Xal::Color(0, 255, 255, 255), true);
    Xal::GetEngine().tweens.FadeTo(overlay, 255.0f, kOverlaySeconds, 0.0f, next);
}

} // namespace game
