#include "tools/autoplay/choices/WinterWorks.h"
#include "tools/autoplay/choices/ChoiceBasics.h"

#include "Game/level/common/GoalKinds.h"
#include "Game/level/houses/BaseHouseObject.h"
#include "Game/level/objects/BasePathObject.h"
#include "Game/level/objects/Resources.h"
#include "Game/level/objects/ScriptedObjects.h"
#include "Game/level/orders/GameResourcesManager.h"
#include "Game/level/orders/GameTasks.h"
#include "Game/level/orders/LevelServices.h"
#include "Game/level/roads/RoadGraph.h"
#include "Game/level/scene/SceneVelkar.h"

#include <algorithm>
#include <string>
#include <vector>

namespace autoplay {

namespace {

using velkar::CBaseHouseObject;
using velkar::CBasePathObject;
using velkar::CSceneVelkar;

// A thing a named goal of the level counts, such as a sledge to mend.
constexpr int kPerCustomGoalJob = 100;
// The house whose workers the remaining jobs need.
constexpr int kHelpersHouse = 100;
// One more tax collector while several taxed piles wait.
constexpr int kAnotherTaxer = 40;
constexpr int kTaxedPilesForAnotherTaxer = 3;
// Like clearing an obstacle, worth a little even without a goal.
constexpr int kOpensRoad = 1;

bool GoalWantsGold(const CSceneVelkar& scene)
{
    if (!scene.GetGameTasks()) return false;
    for (const velkar::CGameTasks::STask& task : scene.GetGameTasks()->Tasks())
        if (task.kind == velkar::kTaskGold) return true;
    return false;
}

// A scripted job a named goal waits for: the player sees the goal line and the broken thing.
int CustomJobValue(const CSceneVelkar& scene, const CBasePathObject& object)
{
    return dynamic_cast<const velkar::CRepairedLuaObject*>(&object) && HasCustomGoal(scene) ? kPerCustomGoalJob : 0;
}

int OpenJobs(const CSceneVelkar& scene, int orderKind)
{
    int count = 0;
    for (const CBasePathObject* object : scene.Objects()) {
        if (!IsOpen(*object) || object->GetOrderKind() != orderKind) continue;
        if (orderKind == CBasePathObject::kDwarfRepair && CustomJobValue(scene, *object) > 0) ++count;
        if (orderKind == CBasePathObject::kTaxerCollect && GoalWantsGold(scene)) ++count;
    }
    return count;
}

int HelpersHouseValue(const CSceneVelkar& scene, const CBaseHouseObject& house)
{
    if (house.GetOrderKind() != CBasePathObject::kBuildOrRepair || house.GetLevel() >= house.GetMaxLevel()) return 0;
    const std::string& type = house.GetResourceId();
    if (type == "game_house_blacksmith" && house.GetLevel() == 0)
        return OpenJobs(scene, CBasePathObject::kDwarfRepair) > 0 ? kHelpersHouse : 0;
    if (type == "game_house_taxer") {
        const int piles = OpenJobs(scene, CBasePathObject::kTaxerCollect);
        if (house.GetLevel() == 0) return piles > 0 ? kHelpersHouse : 0;
        return piles >= kTaxedPilesForAnotherTaxer ? kAnotherTaxer : 0;
    }
    return 0;
}

// Whether the stores lack some of what the object's order costs.
bool Unaffordable(const CSceneVelkar& scene, const CBasePathObject& object, int kind)
{
    for (const velkar::SResourceCount& needed : object.GetNeed())
        if (needed.kind == kind && scene.GetResources()->Get(kind) < needed.count) return true;
    return false;
}

// Something the goals want done: goods a goal counts, a named goal's job, a helpers' house
// or a ruin whose goods a goal wants.
bool Wanted(const CSceneVelkar& scene, const CBasePathObject& object)
{
    if (const auto* house = dynamic_cast<const CBaseHouseObject*>(&object)) {
        if (HelpersHouseValue(scene, *house) > 0) return true;
        if (house->GetLevel() != 0 || house->GetOrderKind() != CBasePathObject::kBuildOrRepair) return false;
        for (int kind = velkar::kFood; kind <= velkar::kGold; ++kind)
            if (house->GetGoodsType() == std::string("game_resource_") + velkar::CGameResourcesManager::ResourceName(kind) &&
                GoalWants(scene, kind))
                return true;
        return false;
    }
    if (CustomJobValue(scene, object) > 0) return true;
    for (const velkar::SResourceCount& given : object.GetGive())
        if (GoalWants(scene, given.kind)) return true;
    return false;
}

// The points a worker from the main house can order on while the closed points stay shut
// (a target point itself is never in the way).
std::vector<bool> Reachable(const velkar::CRoadGraph& graph, int home, const std::vector<bool>& closed)
{
    std::vector<bool> inside(graph.PointCount(), false), orderable(graph.PointCount(), false);
    if (!graph.IsPoint(home)) return orderable;
    std::vector<int> open{home};
    inside[size_t(home)] = orderable[size_t(home)] = true;
    while (!open.empty()) {
        const int at = open.back();
        open.pop_back();
        for (const int pair : graph.Point(at).pairs) {
            const int next = graph.Pairs()[size_t(pair)].OtherEnd(at);
            orderable[size_t(next)] = true;
            if (inside[size_t(next)] || closed[size_t(next)]) continue;
            inside[size_t(next)] = true;
            open.push_back(next);
        }
    }
    return orderable;
}

// A pile in the way of something wanted is picked up, as an obstacle is cleared.
bool PileInTheWay(const CSceneVelkar& scene, const CBasePathObject& pile)
{
    if (pile.GetOrderKind() != CBasePathObject::kPickUp || !pile.BlocksRoad() || !scene.GetServices()) return false;
    // The scene's road graph, read only.
    const velkar::CRoadGraph& graph = const_cast<CSceneVelkar&>(scene).Roads().graph;
    const int home = scene.GetServices()->HomePoint(velkar::WorkerFamily::Ordinary);
    std::vector<bool> closed(graph.PointCount(), false), closedButPiles(graph.PointCount(), false);
    for (const CBasePathObject* object : scene.Objects()) {
        if (!graph.IsPoint(object->GetPoint()) || !object->BlocksRoad()) continue;
        closed[size_t(object->GetPoint())] = true;
        if (!(IsOpen(*object) && object->GetOrderKind() == CBasePathObject::kPickUp))
            closedButPiles[size_t(object->GetPoint())] = true;
    }
    const std::vector<bool> now = Reachable(graph, home, closed);
    if (!graph.IsPoint(pile.GetPoint()) || !now[size_t(pile.GetPoint())]) return false;
    const std::vector<bool> withoutPiles = Reachable(graph, home, closedButPiles);
    for (const CBasePathObject* object : scene.Objects())
        if (object != &pile && IsOpen(*object) && graph.IsPoint(object->GetPoint()) && !now[size_t(object->GetPoint())] &&
            withoutPiles[size_t(object->GetPoint())] && Wanted(scene, *object))
            return true;
    return false;
}

} // namespace

int WinterWorksValue(const CSceneVelkar& scene, const CBasePathObject& object, int direct)
{
    if (const auto* house = dynamic_cast<const CBaseHouseObject*>(&object)) return HelpersHouseValue(scene, *house);
    int value = CustomJobValue(scene, object);
    // A pile is worth a wanted job it pays for (an icicle wants food for the workers, the
    // smithy wood and stone); only while nothing worth more is at hand for it.
    int pays = 0;
    for (const velkar::SResourceCount& given : object.GetGive()) {
        if (given.kind < velkar::kFood || given.kind > velkar::kGold) continue;
        for (const CBasePathObject* other : scene.Objects()) {
            if (other == &object || !IsOpen(*other) || !Unaffordable(scene, *other, given.kind)) continue;
            if (const auto* house = dynamic_cast<const CBaseHouseObject*>(other)) {
                pays = std::max(pays, HelpersHouseValue(scene, *house));
                continue;
            }
            // The job's own worth to the goals, as the chooser sees it (clean road, goods).
            int worth = CustomJobValue(scene, *other);
            if (scene.GetGameTasks())
                for (const velkar::CGameTasks::STask& task : scene.GetGameTasks()->Tasks())
                    if (task.kind == velkar::kTaskCleanRoad) worth = std::max(worth, kPerCustomGoalJob);
            pays = std::max(pays, worth);
        }
    }
    if (pays > direct) value += pays - direct;
    if (value == 0 && direct == 0 && PileInTheWay(scene, object)) value = kOpensRoad;
    return value;
}

} // namespace autoplay
