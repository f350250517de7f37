#include "tools/autoplay/choices/CustomGoals.h"
#include "tools/autoplay/choices/ChoiceBasics.h"

#include "Game/level/common/GoalKinds.h"
#include "Game/level/houses/BaseHouseObject.h"
#include "Game/level/objects/BasePathObject.h"
#include "Game/level/objects/ScriptedObjects.h"
#include "Game/level/orders/GameTasks.h"
#include "Game/level/scene/SceneVelkar.h"

#include <string>

namespace autoplay {

namespace {

// As much as an obstacle a clean-road goal counts, or a house a goal names.
constexpr int kPerCustomGoal = 100;
constexpr const char* kHousePrefix = "game_house_";

} // namespace

int CustomGoalObjectValue(const velkar::CSceneVelkar& scene, const velkar::CBasePathObject& object)
{
    // A script may rename the type of its objects, not their class.
    if (!dynamic_cast<const velkar::CScriptedObject*>(&object) || !HasCustomGoal(scene)) return 0;
    // Repairs are valued by what they are for (the dwarf's jobs, a bridge, a ruin).
    if (dynamic_cast<const velkar::CRepairedLuaObject*>(&object)) return 0;
    return kPerCustomGoal;
}

int CustomGoalHouseValue(const velkar::CSceneVelkar& scene, const velkar::CBaseHouseObject& house)
{
    const std::string& type = house.GetResourceId();
    if (house.GetLevel() != 0 || !type.starts_with(kHousePrefix) || !scene.GetGameTasks()) return 0;
    const std::string kind = type.substr(std::string(kHousePrefix).size());
    int value = 0;
    for (const velkar::CGameTasks::STask& task : scene.GetGameTasks()->Tasks())
        if (task.kind == velkar::kTaskUserDefined && !kind.empty() && task.name.find(kind) != std::string::npos)
            value += kPerCustomGoal;
    return value;
}

} // namespace autoplay
