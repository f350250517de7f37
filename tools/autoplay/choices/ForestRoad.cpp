/*
 * Answers two separate questions about an order: how much extra it is worth, and whether the
 * inventory and the route permit it. The value depends on the goals and on what the object shows
 * and gives, the permission on held items and the points of the route. Neither looks at the other,
 * so an object can score well and still be refused.
 */
#include "tools/autoplay/choices/ForestRoad.h"
#include "tools/autoplay/choices/ChoiceBasics.h"

#include "Game/level/common/GoalKinds.h"
#include "Game/level/objects/BasePathObject.h"
#include "Game/level/objects/ScriptedObjects.h"
#include "Game/level/orders/GameInventory.h"
#include "Game/level/orders/GameTasks.h"
#include "Game/level/roads/RoadGraph.h"
#include "Game/level/scene/SceneVelkar.h"

#include <algorithm>
#include <string>

namespace autoplay {

namespace {

// An object that hints at what a goal wants is worth a goal obstacle; gains of items a
// little less, as a resource pile; a repair as much as an obstacle that opens the road.
constexpr int kHintedFind = 100;
constexpr int kPerItem = 10;
constexpr int kRepair = 1;
constexpr int kWaterPoint = 1;

// An item without a held entry, or a scene without an inventory, counts as 0.
int Held(const velkar::CSceneVelkar& scene, const std::string& item)
{
    const velkar::CGameInventory* inventory = scene.Inventory();
    if (!inventory) return 0;
    for (const velkar::CGameInventory::SEntry* entry : inventory->HeldEntries())
        if (entry->key == item) return entry->item.count;
    return 0;
}

} // namespace

int ForestRoadValue(const velkar::CSceneVelkar& scene, const velkar::CBasePathObject& object)
{
    int value = 0;
    if (HasCustomGoal(scene)) {
        if (!object.GetInfoString().empty()) value += kHintedFind;
        // While a custom goal exists, an object with a description that gives 2 inventory items
        // scores 100 + 10 * 2 = 120 here.
        for (const velkar::SResourceCount& given : object.GetGive())
            if (given.kind == velkar::kInventory) value += kPerItem * given.count;
    }
    if (const auto* repaired = dynamic_cast<const velkar::CRepairedLuaObject*>(&object);
        repaired && object.GetOrderKind() == velkar::CBasePathObject::kBuildOrRepair)
        value += kRepair;
    return value;
}

bool ForestRoadAllows(velkar::CSceneVelkar& scene, const velkar::CBasePathObject& object,
                      const std::vector<int>& route)
{
    if (object.GetOrderKind() == velkar::CBasePathObject::kFishing && Held(scene, "fishrod") < 1) return false;
    // One boat opens every water point, so the route is not looked at. Without a boat a single
    // water point refuses the order, and an empty route passes.
    if (Held(scene, "boat") >= 1) return true;
    const velkar::CRoadGraph& graph = scene.Roads().graph;
    return std::none_of(route.begin(), route.end(), [&graph](int point) {
        // IsPoint comes first so that Point is not asked for an id the graph lacks.
        return graph.IsPoint(point) && graph.Point(point).additionalType == kWaterPoint;
    });
}

} // namespace autoplay
