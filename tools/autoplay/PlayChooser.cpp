#include "tools/autoplay/PlayChooser.h"

#include "Engine/scene/Transform.h"
#include "Game/level/BasePathObject.h"
#include "Game/level/GameResourcesManager.h"
#include "Game/level/GameTasks.h"
#include "Game/level/LevelParts.h"
#include "Game/level/LevelServices.h"
#include "Game/level/SceneVelkar.h"

#include <climits>

namespace autoplay {

namespace {

using velkar::CBasePathObject;
using velkar::CGameActionManager;

// Clearing any obstacle opens roads, which is worth a little even without a goal.
constexpr int kOpensRoad = 1;
constexpr int kPerGoalObstacle = 100;
constexpr int kPerGoalResource = 10;
// In the modes that queue orders, a quick player keeps this many waiting.
constexpr size_t kQueueAhead = 2;

bool CountsForCleanRoad(const CBasePathObject& object)
{
    const std::string& type = object.GetResourceId();
    return type.starts_with("game_obstacle") && type != "game_obstacle_breakdown" && type != "game_obstacle_fence";
}

bool Clickable(const CBasePathObject& object)
{
    return object.IsVisible() && object.IsClickable() && !object.IsDisabled() && !object.IsTaken() &&
           !object.IsBeingTaken() && !object.IsDestroyed() && object.GetOrderKind() != CBasePathObject::kNoOrder;
}

} // namespace

Xal::Vector PictureCentre(const Xal::CBaseObject& object)
{
    // The same placement the hit test uses: the box from (0, 0) to the size, drawn.
    const Xal::Vector size = object.GetSize();
    return Xal::DrawingMatrix(object.GetWorldTransform()).Apply({size.x / 2.0f, size.y / 2.0f, 0.0f});
}

int OrderValue(const velkar::CSceneVelkar& scene, const CBasePathObject& object)
{
    int value = object.BlocksRoad() && CountsForCleanRoad(object) ? kOpensRoad : 0;
    if (!scene.GetGameTasks()) return value;
    for (const velkar::CGameTasks::STask& task : scene.GetGameTasks()->Tasks()) {
        if (task.kind == velkar::kTaskCleanRoad && CountsForCleanRoad(object)) value += kPerGoalObstacle;
        for (const velkar::SResourceCount& given : object.GetGive())
            if (given.kind >= velkar::kFood && given.kind <= velkar::kGold &&
                velkar::CGameResourcesManager::GoalKind(given.kind) == task.kind)
                value += kPerGoalResource * given.count;
    }
    return value;
}

std::optional<SClickTarget> ChooseClick(velkar::CSceneVelkar& scene)
{
    if (scene.IsLevelFinished() || scene.IsPaused() != scene.IsWaitingForStart()) return std::nullopt;
    if (const Xal::CBaseObject* overlay = scene.GetChild("overlay", true); overlay && overlay->IsClickable())
        return std::nullopt; // the opening fade still takes the clicks
    if (scene.IsWaitingForStart()) {
        const Xal::CBaseObject* catcher = scene.GetChild("click_catcher", true);
        if (!catcher) return std::nullopt;
        return SClickTarget{PictureCentre(*catcher), "click_catcher"};
    }
    velkar::CLevelServices* services = scene.GetServices();
    if (!services) return std::nullopt;
    const bool normal = velkar::LevelParts().profile->GetGameMode() == velkar::kModeNormal;
    if (!normal && services->Orders().Entries().size() >= kQueueAhead) return std::nullopt;

    CBasePathObject* best = nullptr;
    int bestValue = 0;
    size_t bestLength = SIZE_MAX;
    for (CBasePathObject* object : scene.Objects()) {
        if (!Clickable(*object) || services->IsQueued(*object)) continue;
        const int value = OrderValue(scene, *object);
        if (value <= 0 || value < bestValue) continue;
        const velkar::WorkerFamily family = CGameActionManager::FamilyOf(object->GetOrderKind());
        if (services->IsLocked(family) || (normal && !services->FirstFree(family))) continue;
        if (!object->CheckRequirements(nullptr, true)) continue;
        const int home = services->HomePoint(family);
        if (!scene.Roads().IsRoutable(home, object->GetPoint())) continue;
        const size_t length = scene.FindPath(home, object->GetPoint()).size();
        if (value == bestValue && length >= bestLength) continue;
        best = object;
        bestValue = value;
        bestLength = length;
    }
    if (!best) return std::nullopt;
    return SClickTarget{PictureCentre(*best), best->GetId()};
}

} // namespace autoplay
