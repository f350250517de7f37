#pragma once

#include "Engine/scene/BaseScene.h"

#include <atomic>
#include <memory>

namespace Xal {
class CLabelObject;
class CSliderObject;
class CThread;
} // namespace Xal

namespace game {

// The loading bar: a worker thread loads the shared atlases and the sound lists while the
// bar follows its progress, never faster than one whole bar a second. Then the overlay
// fades in and the scene named by "after_preloader_scene" opens.
class CScenePreloader : public Xal::CBaseScene {
public:
    static constexpr const char* kScreen = "xml/screens/preloader/preloader.xml";
    // The shared pictures every level draws, loaded ahead in this order: the first worker's
    // figures and the HUD's elements.
    static constexpr const char* kWorkerAtlas = "atlases/characters_worker_0.png";
    static constexpr const char* kElementsAtlas = "atlases/ui_0.png";
    static constexpr float kOverlaySeconds = 0.4f;
    // shown takes this value once the end sequence started.
    static constexpr float kEnded = 2.0f;

    explicit CScenePreloader(std::string name = "scene_preloader");
    ~CScenePreloader() override;
    void OnShow() override;
    int Update() override;

    // Progress 0..1 as the loader reports it, and as the bar shows it.
    float Target() const { return target.load(); }
    float Shown() const { return shown; }
    // Starts the loads on a thread of their own (OnShow does); tests may run Load directly.
    void StartLoader();
    // The loads in their order, reporting progress; safe beside the main thread.
    void Load();

private:
    void ShowProgress();
    void Leave();

    Xal::CSliderObject* bar = nullptr;
    Xal::CLabelObject* label = nullptr;
    std::u16string labelTemplate = u"%s%";
    std::atomic<float> target{0.0f};
    float shown = 0.0f;
    std::unique_ptr<Xal::CThread> loader;
};

} // namespace game
