/*
 * Chooses the next click for an automatic player of a level. ChooseClick first deals with whatever
 * covers or holds the game, such as announcements, cut scenes, dialogs and the tutorial, then with
 * the start click and boosts, and only then looks for an order to give. Orders are scored from the
 * level's goals, the roads they open and what they help pay for; the highest score wins and a tie
 * goes to the shorter route. The code here keeps nothing between calls but reads the scene afresh,
 * and an empty result means that no click should be made now.
 */
#include "tools/autoplay/PlayChooser.h"
#include "tools/autoplay/PlayCrafter.h"
#include "tools/autoplay/choices/BuildGoals.h"
#include "tools/autoplay/choices/Chains.h"
#include "tools/autoplay/choices/ChoiceBasics.h"
#include "tools/autoplay/choices/CustomGoals.h"
#include "tools/autoplay/choices/ForestRoad.h"
#include "tools/autoplay/choices/GuardianWatch.h"
#include "tools/autoplay/choices/Lifts.h"
#include "tools/autoplay/choices/NewBoosters.h"
#include "tools/autoplay/choices/Payments.h"
#include "tools/autoplay/choices/Raids.h"
#include "tools/autoplay/choices/WinterWorks.h"
#include "tools/autoplay/choices/WorkshopClose.h"

#include "Engine/scene/Transform.h"
#include "Engine/scene/ButtonObject.h"
#include "Game/level/bonuses/BonusManager.h"
#include "Game/level/bonuses/BoosterActions.h"
#include "Game/level/bonuses/BoosterManager.h"
#include "Game/level/objects/BasePathObject.h"
#include "Game/level/orders/GameResourcesManager.h"
#include "Game/level/orders/GameTasks.h"
#include "Game/level/common/LevelParts.h"
#include "Game/level/orders/LevelServices.h"
#include "Game/level/scene/SceneVelkar.h"
#include "Game/level/workers/Worker.h"
#include "Game/level/houses/BaseHouseObject.h"
#include "Game/level/windows/NewBoosterWindow.h"
#include "Game/level/windows/NewTrophyWindow.h"
#include "Game/meta/dialogs/GameDialog.h"
#include "Game/meta/tutorial/TutorialWindow.h"
#include "Game/meta/comics/CutScene.h"

#include <algorithm>
#include <climits>

namespace autoplay {

namespace {

using velkar::CBaseHouseObject;
using velkar::CBasePathObject;
using velkar::CGameActionManager;
using velkar::CGameResourcesManager;
using velkar::CSceneVelkar;

// Clearing any obstacle opens roads, which is worth a little even without a goal.
constexpr int kOpensRoad = 1;
// The weights share one scale: an obstacle that a clean-road goal wants equals ten units of a
// wanted resource.
constexpr int kPerGoalObstacle = 100;
constexpr int kPerGoalResource = 10;
// Building a house a goal names, or one whose goods a resource goal wants.
constexpr int kPerGoalHouse = 100;
// A second worker is worth more than any one obstacle once enough goal orders remain for
// two workers to share them.
constexpr int kSecondWorker = 150;
constexpr int kOrdersForASecondWorker = 4;
// In the modes that queue orders, a quick player keeps this many waiting.
constexpr size_t kQueueAhead = 2;

// The breakdown and the fence share the obstacle prefix, so they must be excluded by name;
// otherwise they would earn both the road point and the clean-road points.
bool CountsForCleanRoad(const CBasePathObject& object)
{
    const std::string& type = object.GetResourceId();
    return type.starts_with("game_obstacle") && type != "game_obstacle_breakdown" && type != "game_obstacle_fence";
}

// Relies on the resource kinds being consecutive from kFood to kGold, as the loop over goods in
// HouseValue does.
bool IsResourceKind(int kind) { return kind >= velkar::kFood && kind <= velkar::kGold; }

// What taking the object itself does for the goals (and the roads).
int GoalValue(const CSceneVelkar& scene, const CBasePathObject& object)
{
    int value = object.BlocksRoad() && CountsForCleanRoad(object) ? kOpensRoad : 0;
    if (!scene.GetGameTasks()) return value;
    // Points add up per task. A road-blocking obstacle under one clean-road task that also gives 2
    // units of a wanted resource scores 1 + 100 + 20 = 121 before the custom goals.
    for (const velkar::CGameTasks::STask& task : scene.GetGameTasks()->Tasks())
        if (task.kind == velkar::kTaskCleanRoad && CountsForCleanRoad(object)) value += kPerGoalObstacle;
    for (const velkar::SResourceCount& given : object.GetGive())
        if (GoalWants(scene, given.kind)) value += kPerGoalResource * given.count;
    return value + CustomGoalObjectValue(scene, object);
}

// Counts every worker that is not locked, so busy and hidden ones are included.
int UnlockedWorkers(const CSceneVelkar& scene)
{
    int count = 0;
    for (const velkar::CWorker* worker : scene.Workers())
        if (worker->GetJob() != velkar::CWorker::Locked) ++count;
    return count;
}

// Counts the orders, houses aside, that are worth more than the bare road point: an obstacle
// scoring exactly 1 serves no goal and is left out.
int GoalOrdersLeft(const CSceneVelkar& scene)
{
    int count = 0;
    for (const CBasePathObject* object : scene.Objects())
        if (IsOrderable(*object) && !dynamic_cast<const CBaseHouseObject*>(object) && GoalValue(scene, *object) > kOpensRoad)
            ++count;
    return count;
}

// Building, repairing or upgrading the house: for a building goal, for goods a resource
// goal wants that nothing makes yet, or for the main house's second worker.
int HouseValue(const CSceneVelkar& scene, const CBaseHouseObject& house)
{
    if (house.GetOrderKind() != CBasePathObject::kBuildOrRepair || !scene.GetGameTasks()) return 0;
    int value = RaidHouseValue(scene, house) + ChainHouseValue(scene, house);
    // Only a house at level 0 earns the points for a goal or for its goods; later upgrades must
    // score through the other terms. One that meets a building goal and also makes one wanted
    // resource gets 200.
    if (house.GetLevel() == 0) {
        for (const velkar::CGameTasks::STask& task : scene.GetGameTasks()->Tasks())
            if (house.GetGoalKind() > 0 && task.kind == house.GetGoalKind()) value += kPerGoalHouse;
        for (int kind = velkar::kFood; kind <= velkar::kGold; ++kind)
            if (house.GetGoodsType() == std::string("game_resource_") + CGameResourcesManager::ResourceName(kind) &&
                GoalWants(scene, kind))
                value += kPerGoalHouse;
    }
    // With one of two workers unlocked, a main house at level 1 and four goal orders left, 1 < 2
    // and 4 >= 4 hold, so 150 is added. The scan of all objects in GoalOrdersLeft stands last and
    // runs only when the cheaper tests pass.
    if (scene.GetMainHouse() == &house && UnlockedWorkers(scene) == 1 && house.GetLevel() < int(scene.Workers().size()) &&
        GoalOrdersLeft(scene) >= kOrdersForASecondWorker)
        value += kSecondWorker;
    return value + CustomGoalHouseValue(scene, house);
}

// A pile that pays for a wanted house the player cannot afford yet is worth the house.
int PaysForAWantedHouse(const CSceneVelkar& scene, const CBasePathObject& pile)
{
    // Takes the best house, not the sum, so a pile that helps two houses worth 100 each is still
    // worth 100.
    int best = 0;
    for (const CBasePathObject* object : scene.Objects()) {
        const auto* house = dynamic_cast<const CBaseHouseObject*>(object);
        if (!house || !IsOrderable(*house)) continue;
        bool helps = false;
        for (const velkar::SResourceCount& needed : house->GetNeed()) {
            // A cost already covered by the stock gives the pile no credit. With 3 in stock and 5
            // needed the house is short, and a pile giving that kind takes on the house's full
            // value, however little it gives.
            if (!IsResourceKind(needed.kind) || scene.GetResources()->Get(needed.kind) >= needed.count) continue;
            for (const velkar::SResourceCount& given : pile.GetGive()) helps = helps || given.kind == needed.kind;
        }
        if (helps) best = std::max(best, HouseValue(scene, *house));
    }
    return best;
}

// A worker that is free, locked or hidden is idle here; any other job counts as busy.
bool SomeWorkerBusy(const CSceneVelkar& scene)
{
    for (const velkar::CWorker* worker : scene.Workers())
        if (worker->GetJob() != velkar::CWorker::Free && worker->GetJob() != velkar::CWorker::Locked &&
            worker->GetJob() != velkar::CWorker::Hidden)
            return true;
    return false;
}

// Null gives false, so a bonus or booster without a button is passed over.
bool Pressable(const Xal::CButtonObject* button)
{
    return button && button->IsVisible() && !button->IsDisabled() && !button->IsDestroyed();
}

} // namespace

// Bonuses are tried before boosters, and the first usable one is returned. The time stop is the
// one boost that needs no busy worker; a booster must also have something to act on.
std::optional<SClickTarget> ReadyBoost(const CSceneVelkar& scene)
{
    // Faster walking and work pay only while someone walks or works; a stopped clock always.
    const bool busy = SomeWorkerBusy(scene);
    if (const velkar::CGameBonusManager* bonuses = scene.Bonuses())
        for (int i = 0; i < velkar::CGameBonusManager::kBonusCount; ++i) {
            const velkar::CGameBonusManager::SBonus& bonus = bonuses->Bonus(i);
            if (bonus.state != velkar::CGameBonusManager::kAvailable || !Pressable(bonus.button)) continue;
            if (busy || i == velkar::CGameBonusManager::kTimeStop)
                return SClickTarget{PictureCentre(*bonus.button.Get()), bonus.button->GetId()};
        }
    if (const velkar::CGameBoosterManager* boosters = scene.Boosters())
        for (const auto& [name, booster] : boosters->Boosters())
            if (booster.state == velkar::CGameBoosterManager::kReady && Pressable(booster.button) && busy &&
                velkar::BoosterActionWouldAct(name, scene))
                return SClickTarget{PictureCentre(*booster.button.Get()), booster.button->GetId()};
    return std::nullopt;
}

Xal::Vector PictureCentre(const Xal::CBaseObject& object)
{
    // The same placement the hit test uses: the box from (0, 0) to the size, drawn.
    const Xal::Vector size = object.GetSize();
    // The centre is taken in the object's own coordinates and then transformed: a size of 80 by 40
    // gives the local point (40, 20), which the matrix carries to where the picture is drawn.
    return Xal::DrawingMatrix(object.GetWorldTransform()).Apply({size.x / 2.0f, size.y / 2.0f, 0.0f});
}

// A house to build or repair is scored by HouseValue alone; any other order, including other
// orders of a house, is scored as an object to take. Driving off a raider returns at once, without
// the winter works added at the end.
int OrderValue(const CSceneVelkar& scene, const CBasePathObject& object)
{
    const auto* house = dynamic_cast<const CBaseHouseObject*>(&object);
    int value = 0;
    if (house && house->GetOrderKind() == CBasePathObject::kBuildOrRepair) {
        value = HouseValue(scene, *house);
    } else {
        // A raiding guardsman comes before anything else.
        if (const int driveOff = DriveOffValue(scene, object)) return driveOff;
        // GoalValue is local to this file, so it is handed over as a callback.
        const int obstacle =
            PaysForAWantedObstacle(scene, object, [&](const CBasePathObject& o) { return GoalValue(scene, o); });
        // The larger of the two payments counts, because the same pile should not be credited
        // twice: 100 for a house and 100 for an obstacle add 100, not 200.
        value = GoalValue(scene, object) + std::max(PaysForAWantedHouse(scene, object), obstacle) +
                ForestRoadValue(scene, object);
    }
    return value + WinterWorksValue(scene, object, value);
}

// The trophy window is looked at first. A window whose close button is missing or hidden gives no
// click, and the search goes on; the target carries the window's name, not the button's.
std::optional<SClickTarget> AnnouncementClose(const CSceneVelkar& scene)
{
    for (const char* name : {velkar::CNewTrophyWindow::kName, velkar::CNewBoosterWindow::kName})
        if (const Xal::CBaseObject* window = scene.GetChild(name, false); window && window->IsVisible())
            if (const Xal::CBaseObject* close = window->GetChild("close", true); close && close->IsVisible())
                return SClickTarget{PictureCentre(*close), name};
    return std::nullopt;
}

// There are three outcomes: a target to click; nothing with wait set, when the caller must hold
// still; and nothing with wait clear, when the caller may go on to play.
std::optional<SClickTarget> DialogOrTutorialClick(CSceneVelkar& scene, bool& wait)
{
    wait = false;
    // Sets the flag and yields an empty result in one expression, so that each waiting case is a
    // single return.
    const auto Wait = [](bool& flag) {
        flag = true;
        return std::optional<SClickTarget>();
    };
    // A balloon hurries on a click anywhere; one already leaving ignores it.
    if (const auto* dialog = dynamic_cast<const velkar::CGameDialog*>(scene.GetChild("GameDialog", false));
        dialog && dialog->IsVisible())
        return dialog->IsBusy() ? std::optional(SClickTarget{Xal::Vector(0, 0, 0), "dialog"}) : Wait(wait);
    auto* tutorial = dynamic_cast<velkar::CTutorialWindow*>(scene.GetTutorial());
    if (!tutorial) return std::nullopt;
    // The first lesson comes just after the start; a player waits for it, and for a step to open.
    if (tutorial->HasWaitingStep() && !tutorial->IsDisabled() && !tutorial->IsSkipped())
        return Wait(wait);
    // Comes after the test for a waiting step, since a hidden window with a step still to come
    // must make the player wait rather than play on.
    if (!tutorial->IsVisible() || tutorial->IsDisabled()) return std::nullopt;
    const Xal::CBaseObject* step = tutorial->StepContainer();
    if (!step || !step->IsVisible()) return std::nullopt;
    // Below full size the window is still growing and its buttons are moving. The tolerance lets a
    // scale that rounding leaves just short of 1 count as full.
    if (tutorial->GetScale().x < 0.999f) return Wait(wait);
    // An open skip question comes before the step itself and is answered with yes.
    if (const Xal::CBaseObject* skip = tutorial->GetChild("Skip", false); skip && skip->IsVisible()) {
        const Xal::CBaseObject* yes = skip->GetChild("yes", true);
        return yes ? std::optional(SClickTarget{PictureCentre(*yes), "tutorial_skip_yes"}) : std::nullopt;
    }
    // An orderable object inside the click area is preferred to the area's own centre. If neither
    // point is accepted, the step's continue label or close button is tried.
    if (const Xal::CBaseObject* area = step->GetChild("skip_click_container", true)) {
        // The step lets the game take clicks in its area: the thing it points at.
        for (CBasePathObject* object : scene.Objects())
            if (IsOrderable(*object) && tutorial->InClickArea(PictureCentre(*object)))
                return SClickTarget{PictureCentre(*object), "tutorial:" + object->GetId()};
        if (tutorial->InClickArea(PictureCentre(*area))) return SClickTarget{PictureCentre(*area), "tutorial_area"};
    }
    // The marker tells that a click continues the step; the label only supplies a place to press.
    if (step->GetChild("click_to_continue", true))
        if (const Xal::CBaseObject* label = step->GetChild("label", true))
            return SClickTarget{PictureCentre(*label), "tutorial_continue"};
    if (const Xal::CBaseObject* close = step->GetChild("close", true))
        return SClickTarget{PictureCentre(*close), "tutorial_close"};
    return std::nullopt;
}

// Nothing means that no cut scene is running. A target with an empty name means that one is
// running but offers nothing to press yet, and the caller must tell the two apart.
std::optional<SClickTarget> CutSceneSkip(const CSceneVelkar& scene)
{
    // The first cut scene still running decides the result; those that have ended or been
    // destroyed are passed over.
    for (size_t i = 0; i < scene.ChildCount(); ++i) {
        const auto* cutscene = dynamic_cast<const velkar::CCutScene*>(scene.ChildAt(i));
        if (!cutscene || cutscene->HasEnded() || cutscene->IsDestroyed()) continue;
        // Fully faded in first, so that the press and the release land on the same button.
        if (!cutscene->Container()->IsVisible() || cutscene->Container()->GetColor().A() < 255) return SClickTarget{};
        // The question is looked for before the skip button, so once it is open the next click
        // answers it instead of pressing skip again.
        if (const Xal::CBaseObject* ask = cutscene->GetChild("skip", false); ask && !ask->IsDisabled()) {
            const Xal::CBaseObject* yes = ask->GetChild("yes", true);
            return yes ? SClickTarget{PictureCentre(*yes), "skip_yes"} : SClickTarget{};
        }
        if (const Xal::CButtonObject* skip = cutscene->SkipButton(); skip && !skip->IsDisabled())
            return SClickTarget{PictureCentre(*skip), "skip"};
        return SClickTarget{};
    }
    return std::nullopt;
}

// The order of the checks is the order of priority: an earlier one that finds something keeps the
// later ones from clicking underneath it. The unclickable set may be null, and objects in it are
// not chosen.
std::optional<SClickTarget> ChooseClick(CSceneVelkar& scene, bool useBoosts, const Unclickable* unclickable)
{
    // A trophy or a booster announced during play waits for its button.
    if (auto close = AnnouncementClose(scene)) return close;
    // A cut scene is skipped by its button and "yes".
    if (auto skip = CutSceneSkip(scene)) {
        // The unnamed target ends the choice here, so no order is given while a cut scene plays.
        if (skip->what.empty()) return std::nullopt;
        return skip;
    }
    if (!useBoosts)
        if (auto close = WorkshopClose(scene)) return close;
    if (auto page = NewBoosterPageClick(scene, useBoosts)) return page;
    bool wait = false;
    if (auto story = DialogOrTutorialClick(scene, wait)) return story;
    // Without this test the empty result of a waiting dialog or tutorial would look like having
    // none, and play would go on.
    if (wait) return std::nullopt;
    if (useBoosts)
        if (auto craft = CraftClick(scene)) return craft;
    // The two flags must agree: paused while waiting for the start is fine, and so is running
    // after it. A pause during play, or a wait that is not paused yet, gives no click.
    if (scene.IsLevelFinished() || scene.IsPaused() != scene.IsWaitingForStart()) return std::nullopt;
    if (const Xal::CBaseObject* overlay = scene.GetChild("overlay", true); overlay && overlay->IsClickable())
        return std::nullopt; // the opening fade still takes the clicks
    if (scene.IsWaitingForStart()) {
        const Xal::CBaseObject* catcher = scene.GetChild("click_catcher", true);
        if (!catcher) return std::nullopt;
        return SClickTarget{PictureCentre(*catcher), "click_catcher"};
    }
    if (useBoosts)
        if (auto boost = ReadyBoost(scene)) return boost;
    velkar::CLevelServices* services = scene.GetServices();
    if (!services) return std::nullopt;
    // In normal mode an order needs a free worker. The other modes accept orders while workers are
    // busy, so there the queue length is the limit: with one entry another is added, with two the
    // choice stops.
    const bool normal = velkar::LevelParts().profile->GetGameMode() == velkar::kModeNormal;
    if (!normal && services->Orders().Entries().size() >= kQueueAhead) return std::nullopt;

    CBasePathObject* best = nullptr;
    int bestValue = 0;
    size_t bestLength = SIZE_MAX;
    for (CBasePathObject* object : scene.Objects()) {
        if (!IsOrderable(*object) || services->IsQueued(*object) || RaidHoldsOrder(scene, *object)) continue;
        if (unclickable && unclickable->count(object)) continue;
        // The three scores are alternative reasons for the same order, so the largest counts: 101,
        // 0 and 100 give 101.
        const int value = std::max({OrderValue(scene, *object), OpensTheRoadValue(scene, *object),
                                    CustomBuildGoalValue(scene, *object)});
        // Worthless and lower-scoring objects drop out before the costlier route search. An equal
        // score goes on, because the route length may still decide.
        if (value <= 0 || value < bestValue) continue;
        const velkar::WorkerFamily family = CGameActionManager::FamilyOf(object->GetOrderKind());
        // A locked worker family rules the order out in every mode; the lack of a free worker does
        // so only in normal mode.
        if (services->IsLocked(family) || (normal && !services->FirstFree(family))) continue;
        if (!object->CheckRequirements(nullptr, true)) continue;
        const int home = services->HomePoint(family);
        if (!scene.Roads().IsRoutable(home, object->GetPoint())) continue;
        // The route starts at the family's home point, not where a worker stands now, so lengths
        // compare evenly between orders. The same route also serves the guardian and forest road
        // checks.
        const std::vector<int> route = scene.FindPath(home, object->GetPoint());
        if (GuardianWouldCatch(scene, route)) continue;
        if (!ForestRoadAllows(scene, *object, route)) continue;
        const size_t length = route.size();
        // At equal value, a route of 7 points replaces one of 9; at equal length the object met
        // first stays. The starting length of SIZE_MAX lets any first candidate in.
        if (value == bestValue && length >= bestLength) continue;
        best = object;
        bestValue = value;
        bestLength = length;
    }
    if (!best) return std::nullopt;
    return SClickTarget{PictureCentre(*best), best->GetId(), false, best};
}

} // namespace autoplay
