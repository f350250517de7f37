#pragma once

// What every part of the playtester's choice asks of a road object and of the goals.

#include "Game/level/common/GoalKinds.h"
#include "Game/level/objects/BasePathObject.h"
#include "Game/level/orders/GameResourcesManager.h"
#include "Game/level/orders/GameTasks.h"
#include "Game/level/scene/SceneVelkar.h"

namespace autoplay {

// Shown, clickable and not done or started: a player could order it now.
inline bool IsOpen(const velkar::CBasePathObject& object)
{
    return object.IsVisible() && object.IsClickable() && !object.IsDisabled() && !object.IsTaken() &&
           !object.IsBeingTaken() && !object.IsDestroyed();
}

// Open, and a click on it places an order.
inline bool IsOrderable(const velkar::CBasePathObject& object)
{
    return IsOpen(object) && object.GetOrderKind() != velkar::CBasePathObject::kNoOrder;
}

// A goal of the level's own (a named goal) is still open.
inline bool HasCustomGoal(const velkar::CSceneVelkar& scene)
{
    if (!scene.GetGameTasks()) return false;
    for (const velkar::CGameTasks::STask& task : scene.GetGameTasks()->Tasks())
        if (task.kind == velkar::kTaskUserDefined) return true;
    return false;
}

// A goal counts that resource (food, wood, stone, iron or gold).
inline bool GoalWants(const velkar::CSceneVelkar& scene, int resource)
{
    if (!scene.GetGameTasks() || resource < velkar::kFood || resource > velkar::kGold) return false;
    for (const velkar::CGameTasks::STask& task : scene.GetGameTasks()->Tasks())
        if (velkar::CGameResourcesManager::GoalKind(resource) == task.kind) return true;
    return false;
}

} // namespace autoplay
