/*
 * Plays up to five numbered pictures in turn through an action queue. OnShow creates the pictures
 * as transparent children, then queues three steps for each and a closing callback. The scene's
 * children own the pictures and the queue, steps owns the actions, and the other pointers only
 * refer to them. Clicks skip ahead until just the callback is left, and Finish then opens the next
 * scene.
 */
#include "Game/menu/SceneSplash.h"

#include "Engine/actions/ActionQueue.h"
#include "Engine/actions/AlphaActions.h"
#include "Engine/actions/CallbackActions.h"
#include "Engine/actions/ServiceActions.h"
#include "Engine/core/Engine.h"
#include "Engine/core/Log.h"
#include "Engine/scene/GraphicsObject.h"
#include "Game/menu/SceneFlow.h"

namespace game {

std::string FindSplashPicture(int n)
{
    if (!Xal::HasEngine() || !Xal::GetEngine().files) return {};
    Xal::IFileSystem& files = *Xal::GetEngine().files;
    const std::string base = "Branch/" + std::to_string(n);
    // The order decides when both kinds exist: "Branch/1.jpg" is taken before "Branch/1.png".
    for (const char* extension : {".jpg", ".png"})
        if (files.FileExists(base + extension)) return base + extension;
    // The image readers know PNG, JPEG as ".jpg" and BMP: a ".jpeg" would only show the
    // placeholder, so it is left out.
    if (files.FileExists(base + ".jpeg")) Xal::Info("Splash picture %s.jpeg skipped: rename it to .jpg", base.c_str());
    return {};
}

void CSceneSplash::OnShow()
{
    pictures.clear();
    steps.clear();
    for (int n = 1; n <= kMaxPictures; ++n) {
        const std::string path = FindSplashPicture(n);
        // Gaps in the numbering are allowed: with pictures 1 and 3 only, 3 follows 1 directly.
        if (path.empty()) continue;
        auto picture = std::make_unique<Xal::CGraphicsObject>("splash" + std::to_string(n));
        picture->SetTexture(path);
        picture->SetColor(Xal::Color(0, 255, 255, 255), true);
        // The plain pointer is taken before AddChild receives ownership and leaves the unique_ptr
        // empty.
        pictures.push_back(picture.get());
        AddChild(std::move(picture));
    }
    auto owned = std::make_unique<Xal::CActionQueue>("splash_queue");
    queue = owned.get();
    for (Xal::CGraphicsObject* picture : pictures) {
        steps.push_back(std::make_unique<Xal::CShowAction>(picture, kFadeSeconds, kFadeSeconds));
        steps.push_back(std::make_unique<Xal::CSleepAction>(showTime));
        steps.push_back(std::make_unique<Xal::CHideAction>(picture, kFadeSeconds, kFadeSeconds));
    }
    // Two pictures make 2 * 3 + 1 = 7 steps. With no pictures this is the only step, so the splash
    // still moves on.
    steps.push_back(std::make_unique<Xal::CCallbackAction>(this, &CSceneSplash::Finish));
    for (const auto& step : steps) queue->AddAction(step.get());
    AddChild(std::move(owned));
}

int CSceneSplash::OnMouseUp(int button)
{
    const int result = CBaseScene::OnMouseUp(button);
    // The closing call is never skipped: it is what leaves the splash.
    if (queue && queue->Count() > 1) queue->Skip();
    return result;
}

void CSceneSplash::Finish()
{
    // Cleared before the scene closes, so a late click finds no queue to skip and IsRunning turns
    // false.
    queue = nullptr;
    SwitchScene(GetId(), ConfiguredScene("after_splash_scene", kScenePreloader));
}

} // namespace game
