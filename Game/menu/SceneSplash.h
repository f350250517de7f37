#pragma once

#include "Engine/actions/BaseAction.h"
#include "Engine/scene/BaseScene.h"

#include <memory>
#include <vector>

namespace Xal {
class CActionQueue;
class CGraphicsObject;
} // namespace Xal

namespace game {

// The studio's pictures "Branch/1" to "Branch/5", each faded in, held and faded out; a
// click skips one step. Then the scene named by "after_splash_scene".
class CSceneSplash : public Xal::CBaseScene {
public:
    static constexpr int kMaxPictures = 5;
    static constexpr float kFadeSeconds = 1.0f;
    static constexpr float kShowTime = 2.3f;

    explicit CSceneSplash(std::string name = "scene_splash") : CBaseScene(std::move(name)) {}
    void OnShow() override;
    int OnMouseUp(int button) override;

    const std::vector<Xal::CGraphicsObject*>& Pictures() const { return pictures; }
    bool IsRunning() const { return queue != nullptr; }

private:
    void Finish();

    std::vector<Xal::CGraphicsObject*> pictures;
    Xal::CActionQueue* queue = nullptr;
    // The queue runs these but does not own them.
    std::vector<std::unique_ptr<Xal::CBaseAction>> steps;
    float showTime = kShowTime;
};

// Where a splash picture n is, or an empty path when none of the loadable kinds exists.
// ".jpeg" is looked for too but cannot be decoded: it is reported and skipped.
std::string FindSplashPicture(int n);

} // namespace game
