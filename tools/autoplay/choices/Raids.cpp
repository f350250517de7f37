/*
 * Shapes play around tower raids by saying what driving off a guardsman is worth, what a house
 * gains from raids and named goals, and which orders must wait. The house value reads the scene's
 * objects and tasks. The hold reads the workers: a visible guardsman among them stops ordinary
 * orders, while those against guardsmen and towers still pass.
 */
#include "tools/autoplay/choices/Raids.h"

#include "Game/level/houses/GuardsmanHouse.h"
#include "Game/level/houses/GuardsmanObject.h"
#include "Game/level/houses/WorkerHouses.h"
#include "Game/level/common/GoalKinds.h"
#include "Game/level/orders/GameTasks.h"
#include "Game/level/scene/SceneVelkar.h"
#include "Game/level/workers/Worker.h"

#include <algorithm>

namespace autoplay {

namespace {

using velkar::CBasePathObject;

constexpr int kWantedHouse = 100;
// The barracks comes before any goal house while a tower raids: every raid stops all work.
constexpr int kBarracksFirst = 150;

// A tower that is taken, disabled or destroyed does not count; a single other one is enough.
bool TowerCanRaid(const velkar::CSceneVelkar& scene)
{
    return std::any_of(scene.Objects().begin(), scene.Objects().end(), [](const CBasePathObject* object) {
        const auto* tower = dynamic_cast<const velkar::CGuardsmanHouseObject*>(object);
        return tower && !tower->IsTaken() && !tower->IsDisabled() && !tower->IsDestroyed();
    });
}

// A named goal the player reads on the panel ("Build the barracks"); its house is the one
// whose build reports it.
bool CompletesNamedGoal(const velkar::CSceneVelkar& scene, const velkar::CBaseHouseObject& house)
{
    if (!scene.GetGameTasks() || house.GetRepairScript().empty()) return false;
    // The quotes around the name keep a goal called goal_1 from being found inside 'goal_10'. An
    // empty name is skipped, since it would match a bare '' in the script.
    for (const velkar::CGameTasks::STask& task : scene.GetGameTasks()->Tasks())
        if (task.kind == velkar::kTaskUserDefined && !task.name.empty() && task.progress < task.target &&
            house.GetRepairScript().find("'" + task.name + "'") != std::string::npos)
            return true;
    return false;
}

} // namespace

int DriveOffValue(const velkar::CSceneVelkar&, const CBasePathObject& object)
{
    const auto* guardsman = dynamic_cast<const velkar::CGuardsmanObject*>(&object);
    return guardsman && guardsman->GetOrderKind() == CBasePathObject::kValdorGuardsman ? kDriveOffGuardsman : 0;
}

int RaidHouseValue(const velkar::CSceneVelkar& scene, const velkar::CBaseHouseObject& house)
{
    int value = 0;
    // A ruined barracks that also completes a named goal gets 150 + 100 = 250; without a tower
    // able to raid, only the 100 remains.
    if (dynamic_cast<const velkar::CBarracksHouseObject*>(&house) && house.GetLevel() == 0 && TowerCanRaid(scene))
        value += kBarracksFirst;
    if (CompletesNamedGoal(scene, house)) value += kWantedHouse;
    return value;
}

bool RaidHoldsOrder(const velkar::CSceneVelkar& scene, const CBasePathObject& object)
{
    const int kind = object.GetOrderKind();
    // These two kinds are let through before the workers are looked at; otherwise a visible
    // guardsman would also hold back the orders that deal with him and the tower.
    if (kind == CBasePathObject::kValdorGuardsman || kind == CBasePathObject::kValdorTower) return false;
    return std::any_of(scene.Workers().begin(), scene.Workers().end(), [](const velkar::CWorker* worker) {
        return worker->GetWorkerType() == velkar::kGuardsman && worker->IsVisible();
    });
}

} // namespace autoplay
