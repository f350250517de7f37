/*
 * Prices a ruined house by the unfinished custom goals whose names contain its resource id,
 * reading the scene's tasks and changing nothing.
 */
#include "tools/autoplay/choices/BuildGoals.h"

#include "Game/level/common/GoalKinds.h"
#include "Game/level/houses/BaseHouseObject.h"
#include "Game/level/objects/BasePathObject.h"
#include "Game/level/orders/GameTasks.h"
#include "Game/level/scene/SceneVelkar.h"

namespace autoplay {

namespace {

// As much as a house a goal kind names (the chooser's building goal).
constexpr int kPerBuildGoal = 100;

} // namespace

int CustomBuildGoalValue(const velkar::CSceneVelkar& scene, const velkar::CBasePathObject& object)
{
    const auto* house = dynamic_cast<const velkar::CBaseHouseObject*>(&object);
    // An empty id has to be turned away here, because find("") matches at position 0 and every
    // unfinished custom goal would then seem to name the house.
    if (!house || house->GetLevel() != 0 || house->GetOrderKind() != velkar::CBasePathObject::kBuildOrRepair ||
        !scene.GetGameTasks() || house->GetResourceId().empty())
        return 0;
    int value = 0;
    // Goals add up: two unfinished ones naming the same house give 200.
    for (const velkar::CGameTasks::STask& task : scene.GetGameTasks()->Tasks())
        if (task.kind == velkar::kTaskUserDefined && task.progress < task.target &&
            task.name.find(house->GetResourceId()) != std::string::npos)
            value += kPerBuildGoal;
    return value;
}

} // namespace autoplay
