/*
 * Tests the order queue against a hand-made world instead of a loaded level, so a test sets only
 * the facts the queue asks about. A click goes through AddAction, which either refuses with a
 * reason or takes the payment and queues an entry. Update then hands waiting entries to free
 * workers, so a test that needs a busy worker has to call it after the click. The fakes record
 * payments, sounds, refusals, arrows and started jobs, and the tests read those records back.
 */
#include "Game/level/orders/GameActionManager.h"
#include "Game/level/common/LevelParts.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using velkar::CGameActionManager;
using velkar::IOrderObject;
using velkar::IOrderWorker;
using velkar::OrderRefusal;
using velkar::SOrderEntry;
using velkar::WorkerFamily;

// Counts payments instead of holding resources: paid is 1 after an accepted order and 0 again
// after its refund, so a double charge would show as 2.
struct CFakeObject : IOrderObject {
    explicit CFakeObject(int point = 1) : point(point) {}
    int GetPoint() const override { return point; }
    bool CheckRequirements(std::vector<std::string>& missing, bool pay) override
    {
        // Returns before paid is touched, so an object that can't be afforded stays at 0 even when
        // pay is true.
        if (!affordable) {
            missing.push_back("wood");
            return false;
        }
        // The bool adds 1 or 0, so a mere check with pay false leaves the count alone.
        paid += pay;
        return true;
    }
    void Refund() override { --paid; }
    int point;
    bool affordable = true;
    int paid = 0;
};

// A worker that never finishes on its own: once StartJob has stored a target it stays busy until
// the test sets object back to null.
struct CFakeWorker : IOrderWorker {
    explicit CFakeWorker(int type) : type(type) {}
    int GetWorkerType() const override { return type; }
    void StartJob(int value, IOrderObject& target, SOrderEntry&) override
    {
        job = value;
        object = &target;
    }
    bool IsFree() const { return object == nullptr; }
    int type;
    int job = 0;
    IOrderObject* object = nullptr;
};

// The defaults let an ordinary order succeed: the level is running, no guardsman stands on the
// road, no route is blocked and one worker of type 0 is free. Each test changes just the facts it
// is about.
struct CFakeWorld : velkar::IOrderWorld {
    bool IsLevelFinished() const override { return finished; }
    int GetGameMode() const override { return mode; }
    bool IsGuardsmanOnRoad() const override { return guardsman; }
    void PlaySound(const std::string& name) override { sounds.push_back(name); }
    // All families but the ordinary one are locked, which is why the three locked-worker refusals
    // below need no arranging.
    bool IsLocked(WorkerFamily family) const override { return family != WorkerFamily::Ordinary; }
    IOrderWorker* FirstFree(WorkerFamily family) override
    {
        if (family != WorkerFamily::Ordinary) return nullptr;
        // The first free worker in list order wins. The result points into the vector, so a test
        // must replace workers before its first Update.
        for (CFakeWorker& worker : workers)
            if (worker.IsFree()) return &worker;
        return nullptr;
    }
    int HomePoint(WorkerFamily) const override { return 0; }
    std::optional<std::vector<int>> CheckRoute(int home, IOrderObject& object) override
    {
        // The default of -1 matches no object in these tests, so routes are open until a test
        // names a point.
        if (object.GetPoint() == blockedPoint) return std::nullopt;
        return std::vector<int>{home, object.GetPoint()};
    }
    int PointType(int point) const override
    {
        // Points without an entry count as type 0; find is used because operator[] can't be called
        // in a const method.
        const auto it = pointTypes.find(point);
        return it == pointTypes.end() ? 0 : it->second;
    }
    void Refuse(OrderRefusal why, IOrderObject&, const std::vector<std::string>&) override { refusals.push_back(why); }
    // Showing and hiding share one balance, so 0 means that no arrow is left on screen.
    void ShowArrow(SOrderEntry&, int) override { ++arrows; }
    void HideArrow(SOrderEntry&) override { --arrows; }

    bool finished = false;
    int mode = velkar::kModeNormal;
    bool guardsman = false;
    int blockedPoint = -1;
    std::map<int, int> pointTypes;
    std::vector<CFakeWorker> workers{CFakeWorker(0)};
    std::vector<std::string> sounds;
    std::vector<OrderRefusal> refusals;
    int arrows = 0;
};

class GameActionManagerTest : public testing::Test {
protected:
    CFakeWorld world;
    // Must stay below world, since members are built in declaration order and the manager is
    // handed the world.
    CGameActionManager manager{world};
};

struct SSecondClickCase {
    const char* name;
    bool workerStarted;
    int paidAfter;
    size_t queuedAfter;
};

class SecondClick : public GameActionManagerTest, public testing::WithParamInterface<SSecondClickCase> {};

// The second click returns false either way; only its effect differs. Before Update it cancels the
// order, so paid and the queue both drop from 1 to 0. After Update the worker is on the job and
// both stay at 1.
TEST_P(SecondClick, RefundsOnlyBeforeTheWorkerStarts)
{
    const SSecondClickCase& c = GetParam();
    CFakeObject object;
    ASSERT_TRUE(manager.AddAction(object, 0));
    EXPECT_EQ(world.arrows, 1);
    if (c.workerStarted) manager.Update();
    EXPECT_FALSE(manager.AddAction(object, 0));
    EXPECT_EQ(object.paid, c.paidAfter);
    EXPECT_EQ(manager.Entries().size(), c.queuedAfter);
    EXPECT_EQ(world.sounds.back(), "game_queue_remove");
}

INSTANTIATE_TEST_SUITE_P(Table, SecondClick,
                         testing::Values(SSecondClickCase{"BeforeTheWorkerStarts", false, 0, 0},
                                         SSecondClickCase{"AfterTheWorkerStarts", true, 1, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

struct SBusyCase {
    const char* name;
    int mode;
    bool accepted;
};

class EveryWorkerBusy : public GameActionManagerTest, public testing::WithParamInterface<SBusyCase> {};

TEST_P(EveryWorkerBusy, RefusedInNormalModeQueuedAndPaidOtherwise)
{
    const SBusyCase& c = GetParam();
    world.mode = c.mode;
    CFakeObject first, second;
    ASSERT_TRUE(manager.AddAction(first, 0));
    // Occupies the only worker, so the second order finds nobody free.
    manager.Update();
    EXPECT_EQ(manager.AddAction(second, 2), c.accepted);
    EXPECT_EQ(second.paid, c.accepted ? 1 : 0);
    if (!c.accepted) {
        EXPECT_EQ(world.refusals, std::vector<OrderRefusal>{OrderRefusal::NoFreeWorker});
    }
    // Once the worker is free again the waiting order is served.
    world.workers[0].object = nullptr;
    // Clearing the worker's target does not touch the queue, so the finished order has to be taken
    // out separately.
    manager.RemoveEntry(first);
    manager.Update();
    EXPECT_EQ(world.workers[0].object, c.accepted ? &second : nullptr);
    if (c.accepted) {
        // An order placed with kind 2 reaches the worker as job 15: the kind of a click and the
        // job number are different scales.
        EXPECT_EQ(world.workers[0].job, 15);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, EveryWorkerBusy,
                         testing::Values(SBusyCase{"Normal", velkar::kModeNormal, false},
                                         SBusyCase{"Multiclick", velkar::kModeMulticlick, true},
                                         SBusyCase{"Relaxed", velkar::kModeRelaxed, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameActionManagerTest, AnOrderForTheFirstWorkerWaitsWhileLaterOnesAreServed)
{
    world.mode = velkar::kModeRelaxed;
    world.workers = {CFakeWorker(0), CFakeWorker(1)};
    world.pointTypes[5] = 2;
    CFakeObject busy(1), needsHeroine(5), later(2);
    ASSERT_TRUE(manager.AddAction(busy, 0));
    manager.Update(); // the heroine takes the first order
    ASSERT_TRUE(manager.AddAction(needsHeroine, 0));
    ASSERT_TRUE(manager.AddAction(later, 0));
    // The order on point 5 is skipped, not allowed to block the queue: entry 1 keeps waiting while
    // entry 2 goes to the second worker.
    manager.Update();
    EXPECT_EQ(world.workers[1].object, &later);
    EXPECT_FALSE(manager.Entries()[1]->IsAssigned());
    EXPECT_TRUE(manager.Entries()[1]->needsFirstWorker);
}

// arrange is a plain function pointer, so the lambdas in the table can't capture anything and get
// the world and the object as arguments.
struct SRefusalCase {
    const char* name;
    void (*arrange)(CFakeWorld&, CFakeObject&);
    int kind;
    OrderRefusal why;
};

class Refusals : public GameActionManagerTest, public testing::WithParamInterface<SRefusalCase> {};

TEST_P(Refusals, ShowWhyAndTakeNothing)
{
    const SRefusalCase& c = GetParam();
    CFakeObject object;
    c.arrange(world, object);
    EXPECT_FALSE(manager.AddAction(object, c.kind));
    // Comparing the whole list also proves that the refusal was reported exactly once.
    EXPECT_EQ(world.refusals, std::vector<OrderRefusal>{c.why});
    EXPECT_EQ(object.paid, 0);
    EXPECT_TRUE(manager.Entries().empty());
    EXPECT_EQ(world.arrows, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Refusals,
    testing::Values(
        SRefusalCase{"GuardsmanOnTheRoad", [](CFakeWorld& w, CFakeObject&) { w.guardsman = true; }, 0,
                     OrderRefusal::RoadBlockedByPerson},
        SRefusalCase{"DwarfLocked", [](CFakeWorld&, CFakeObject&) {}, 6, OrderRefusal::NoDwarf},
        SRefusalCase{"TaxerLocked", [](CFakeWorld&, CFakeObject&) {}, 1, OrderRefusal::NoTaxer},
        SRefusalCase{"ValdorLocked", [](CFakeWorld&, CFakeObject&) {}, 9, OrderRefusal::NoValdor},
        SRefusalCase{"NoRoute", [](CFakeWorld& w, CFakeObject&) { w.blockedPoint = 1; }, 0,
                     OrderRefusal::PathBlocked},
        SRefusalCase{"WaterWithoutBoat", [](CFakeWorld& w, CFakeObject&) { w.pointTypes[1] = 1; }, 0,
                     OrderRefusal::BoatNeeded},
        SRefusalCase{"HeroineBusy",
                     [](CFakeWorld& w, CFakeObject&) {
                         // Point 1 is where a default CFakeObject stands. The worker left is free
                         // but of type 1, which does not serve a point of type 2.
                         w.pointTypes[1] = 2;
                         w.workers = {CFakeWorker(1)};
                     },
                     0, OrderRefusal::NoVictoria},
        SRefusalCase{"CannotPay", [](CFakeWorld&, CFakeObject& o) { o.affordable = false; }, 0,
                     OrderRefusal::MissingRequirements}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameActionManagerTest, NothingIsTakenOnceTheLevelIsFinished)
{
    world.finished = true;
    CFakeObject object;
    EXPECT_FALSE(manager.AddAction(object, 0));
    EXPECT_TRUE(world.sounds.empty());
    EXPECT_EQ(object.paid, 0);
}

TEST_F(GameActionManagerTest, OwnClickOrdersArePaidButNotQueued)
{
    CFakeObject object;
    // Here true does not mean that an entry exists: the order is accepted and paid, yet the queue
    // stays empty.
    EXPECT_TRUE(manager.AddAction(object, CGameActionManager::kOwnClickKind));
    EXPECT_EQ(object.paid, 1);
    EXPECT_TRUE(manager.Entries().empty());
}

} // namespace
