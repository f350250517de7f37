#include "Engine/scene/Emmiter.h"
#include "Engine/scene/ParticleObject.h"
#include "Game/level/objects/BasePathObject.h"
#include "Game/level/roads/GamePoint.h"
#include "Game/level/workers/Guardian.h"
#include "Game/level/roads/LevelRoads.h"
#include "Game/level/workers/Worker.h"
#include "Game/level/workers/WorkerWorld.h"
#include "tests/unit/scene/SceneTestSupport.h"

#include <gtest/gtest.h>

namespace {

using velkar::CWorker;

// An object on the roads that counts what workers do to it.
struct CCountingObject : velkar::CBasePathObject {
    // The overrides replace the base behaviour with counting, so a worker can take the object
    // repeatedly without it leaving the road.
    void BeginTake() override { ++beginTakes; }
    void Take() override { ++takes; }
    void GiveRewards() override { ++rewards; }
    void PlayHitSound() override { ++hits; }
    int beginTakes = 0, takes = 0, rewards = 0, hits = 0;
};

// The worker's view of the rest of the level, reduced to a fixed work time, a switch and counters.
struct CTestWorld : velkar::IWorkerWorld {
    // Half a second is 25 frames of 20 ms.
    float WorkDuration(const velkar::CBasePathObject&) const override { return 0.5f; }
    bool HasGiveList(const velkar::CBasePathObject&) const override { return giveList; }
    void RefundCost(velkar::CBasePathObject&) override { ++refunds; }
    void RemoveOrder(CWorker&) override { ++removedOrders; }
    void PlaySound(const std::string& name) override { sounds.push_back(name); }
    // Decides whether the object has something to hand out, and with it whether a worker carries
    // rewards home or returns with nothing. Tests set it before giving the order.
    bool giveList = false;
    int refunds = 0, removedOrders = 0;
    std::vector<std::string> sounds;
};

class WorkerTest : public testing::Test, protected testsupport::SceneFixture {
protected:
    WorkerTest()
    {
        // Home at x = 0, the object at x = 200.
        roads.graph.ResizePoints(3);
        for (int i = 0; i < 3; ++i) {
            roads.graph.Point(i).position = {100.0f * float(i), 0.0f, 0.0f};
            // The id equals the index, so the point numbers used in the tests can be compared with
            // either.
            roads.graph.Point(i).id = i;
            if (i > 0) roads.graph.AddPair(i - 1, i);
        }
        layer = new Xal::CBaseObject("sortable");
        engine->scenes.Root().AddChild(layer);
        object = new CCountingObject;
        // The point and the position are set separately: the route is found by the point, while
        // the edge of the target's box depends on the position.
        object->SetPoint(2);
        object->SetPosition(roads.graph.Point(2).position);
        layer->AddChild(object);
    }

    // Makes a new worker standing at its home, point 0, with no order yet. Each call adds another
    // one to the layer, so a test can have several at once.
    CWorker& Worker(int type = velkar::kHeroine)
    {
        auto* worker = new CWorker("Worker", &roads);
        worker->SetWorld(world);
        worker->SetType(type);
        worker->SetHomePoint(0);
        worker->SetCurrentPoint(0);
        worker->PlaceOnRoute(roads.graph.Point(0).position);
        layer->AddChild(worker);
        return *worker;
    }
    // The order queue's part: the target, the walking job and the route.
    static void Order(CWorker& worker, velkar::CBasePathObject& target, int job)
    {
        // The target and job come before the walk, because a very short route can count as arrived
        // within the call that sets it, and the worker must then know what to do.
        worker.SetTarget(&target);
        worker.SetJob(job);
        worker.GoToPoint(target.GetPoint());
    }
    // Runs 20 ms frames until the worker is free again; the jobs it went through.
    std::vector<int> RunUntilFree(CWorker& worker, int maxFrames = 500)
    {
        // Starts with the job at the time of the call and adds a job when it differs from the last
        // one after a frame. A job that begins and ends within one frame is therefore not listed.
        // A result that does not end in 0 means the worker was still busy after maxFrames, which
        // is 10 s by default.
        std::vector<int> jobs{worker.GetJob()};
        for (int i = 0; i < maxFrames && worker.GetJob() != CWorker::Free; ++i) {
            Frame(20);
            if (worker.GetJob() != jobs.back()) jobs.push_back(worker.GetJob());
        }
        return jobs;
    }

    velkar::CLevelRoads roads;
    CTestWorld worldOfTheTest;
    CTestWorld* world = &worldOfTheTest;
    Xal::CBaseObject* layer = nullptr;
    CCountingObject* object = nullptr;
};

TEST(WorkerFacing, EightCompassDirectionsGiveTheirIndexClockwiseFromUp)
{
    // Negative y is up, so (0, -1) has index 0, (1, 0) to the right has 2 and (0, 1) downwards has
    // 4.
    const struct {
        float x, y;
        int index;
    } cases[] = {{0, -1, 0}, {1, -1, 1}, {1, 0, 2}, {1, 1, 3}, {0, 1, 4}, {-1, 1, 5}, {-1, 0, 6}, {-1, -1, 7}};
    for (const auto& c : cases)
        EXPECT_EQ(velkar::CPerson::DirectionIndex({c.x, c.y, 0}, 8), c.index) << c.x << ", " << c.y;
}

TEST_F(WorkerTest, EachOrderRunsItsJobsFrameByFrameAndTakesAtTheRightMoment)
{
    const struct {
        const char* what;
        int walkJob;
        bool giveList;
        // The numbers are the job values: for the first case 6 is WalkToObstacle, 8 BreakObstacle,
        // 5 ReturnHome and 0 Free. With a give list the way home is 3, CarryHome, instead of 5.
        std::vector<int> jobs;
        int rewards;
    } cases[] = {
        {"obstacle, nothing to give: taken at the end of the work time", CWorker::WalkToObstacle, false, {6, 8, 5, 0}, 0},
        {"obstacle with a give list: picked up, rewards at home", CWorker::WalkToObstacle, true, {6, 8, 2, 3, 0}, 1},
        {"pick-up", CWorker::WalkToPickUp, true, {1, 2, 3, 0}, 1},
        {"grass", CWorker::WalkToGrass, false, {12, 13, 5, 0}, 0},
        {"build", CWorker::WalkToBuild, false, {9, 14, 5, 0}, 0},
        {"breakdown with a give list", CWorker::WalkToBreakdown, true, {15, 18, 3, 0}, 1},
        {"fish", CWorker::WalkToFish, true, {22, 23, 24, 3, 0}, 1},
        {"person", CWorker::WalkToPerson, false, {7, 5, 0}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        world->giveList = c.giveList;
        // The object serves all cases, so the two counters compared below start from zero each
        // time.
        object->takes = object->rewards = 0;
        CWorker& worker = Worker();
        Order(worker, *object, c.walkJob);
        EXPECT_FALSE(worker.IsFree());
        EXPECT_EQ(RunUntilFree(worker), c.jobs);
        // Whatever the path, the object is taken exactly once. Rewards follow only in the cases
        // that carry something home.
        EXPECT_EQ(object->takes, 1);
        EXPECT_EQ(object->rewards, c.rewards);
        EXPECT_FALSE(worker.IsVisible()); // inside the house
        EXPECT_EQ(worker.GetTarget(), nullptr);
        EXPECT_EQ(worker.GetCurrentPoint(), 0);
        worker.Destroy();
    }
}

TEST_F(WorkerTest, AnObstacleWithoutGiveListIsTakenExactlyWhenTheWorkTimeEnds)
{
    CWorker& worker = Worker();
    Order(worker, *object, CWorker::WalkToObstacle);
    while (worker.GetJob() == CWorker::WalkToObstacle) Frame(20);
    // Arriving begins the taking but does not complete it, so the two counters differ at this
    // moment.
    EXPECT_EQ(object->beginTakes, 1);
    EXPECT_EQ(object->takes, 0);
    while (worker.GetJob() == CWorker::BreakObstacle) {
        // Checked before each frame of the work, so the take can only fall in the very frame that
        // ends the job.
        EXPECT_EQ(object->takes, 0);
        Frame(20);
    }
    EXPECT_EQ(object->takes, 1);
    EXPECT_GE(object->hits, 1); // the heroine's stroke on frame 132
    EXPECT_GE(worker.SparkBursts(), 1);
}

TEST_F(WorkerTest, AWorkStrokeShootsSparksBesideTheTargetJustAboveIt)
{
    // With an emission rate of 0 the emitter adds nothing by itself, and a life of 5 s outlasts
    // the work. The active particles are then exactly those shot by the strokes, which the count
    // below relies on.
    WriteText(CWorker::kSparks, R"(<emitter texture="images/effects/particle.png" count="30" id="work_sparks">
  <life_time time="5" max_time="5"/><emission_rate rate="0"/></emitter>)");
    object->SetLayer(7);
    CWorker& worker = Worker();
    Order(worker, *object, CWorker::WalkToObstacle);
    while (worker.GetJob() != CWorker::BreakObstacle) Frame(20);
    while (worker.SparkBursts() == 0 && worker.GetJob() == CWorker::BreakObstacle) Frame(20);
    Frame(20);
    Xal::CParticleObject* sparks = worker.Sparks();
    ASSERT_NE(sparks, nullptr);
    EXPECT_EQ(sparks->GetParent(), layer);
    // One above the object's layer 7, so the sparks are drawn just in front of it.
    EXPECT_EQ(sparks->GetLayer(), 8);
    EXPECT_FLOAT_EQ(sparks->GetPosition().x, object->GetPosition().x - CWorker::kSparksLeft);
    ASSERT_NE(sparks->GetEmitter(), nullptr);
    EXPECT_EQ(sparks->GetEmitter()->ActiveCount(), CWorker::kSparksPerStroke * worker.SparkBursts());
    // The signal is fetched before the worker is destroyed. It can be read after the sparks are
    // deleted, when their own pointer must no longer be used.
    const std::shared_ptr<const bool> alive = sparks->LifeSignal().Watch();
    worker.Destroy();
    Frame(20);
    Frame(20);
    EXPECT_FALSE(*alive) << "the worker takes its emitter along";
}

// The object of the job is deleted while the worker walks to it, works on it, or carries
// its rewards home: the worker ends the errand and goes home, and never touches it again.
TEST_F(WorkerTest, AWorkerWhoseTargetIsDeletedDropsTheJobAndGoesHome)
{
    const struct {
        const char* what;
        int walkJob;
        int deleteIn;
        // For the walking case, 30 frames are 0.6 s, and at the heroine's speed of 220 that is
        // about 132 units, beyond point 1 at x = 100.
        int framesIn; // into that job (walking: past road point 1)
        bool giveList;
        std::vector<int> jobsAfter;
        // Coming home removes the order once in every case. Dropping the errand removes it a first
        // time, which makes two. A worker already carrying rewards has nothing to drop, so it
        // stays at one.
        int removedOrders;
    } cases[] = {
        // The order goes when the errand is dropped, and again (to no effect) at home.
        {"walking to an obstacle", CWorker::WalkToObstacle, CWorker::WalkToObstacle, 30, false, {5, 0}, 2},
        {"breaking the obstacle", CWorker::WalkToObstacle, CWorker::BreakObstacle, 1, false, {5, 0}, 2},
        {"building", CWorker::WalkToBuild, CWorker::Build, 1, false, {5, 0}, 2},
        {"fishing", CWorker::WalkToFish, CWorker::Fish, 1, true, {5, 0}, 2},
        {"carrying the rewards home", CWorker::WalkToPickUp, CWorker::CarryHome, 1, true, {3, 0}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        world->giveList = c.giveList;
        world->removedOrders = 0;
        // Each case deletes an object of its own, so the fixture's object survives for the whole
        // test.
        auto* doomed = new CCountingObject;
        doomed->SetPoint(2);
        doomed->SetPosition(roads.graph.Point(2).position);
        layer->AddChild(doomed);
        CWorker& worker = Worker();
        Order(worker, *doomed, c.walkJob);
        for (int i = 0; i < 500 && worker.GetJob() != c.deleteIn; ++i) Frame(20);
        for (int i = 0; i < c.framesIn; ++i) Frame(20);
        // The loop above also ends after 500 frames, so this makes sure the deletion really
        // happens in the intended job.
        ASSERT_EQ(worker.GetJob(), c.deleteIn);
        testing::internal::CaptureStdout();
        doomed->Destroy();
        // Destroy only marks the object and the deletion follows in the next frame. The worker
        // must already report no target in between, or it could still reach for an object about to
        // go.
        EXPECT_EQ(worker.GetTarget(), nullptr) << "marked for deletion is gone already";
        Frame(20); // deleted here
        // Recording starts after the frame that deleted the object, so the list holds only what
        // follows the interruption.
        const std::vector<int> jobs = RunUntilFree(worker);
        testing::internal::GetCapturedStdout();
        EXPECT_EQ(jobs, c.jobsAfter);
        EXPECT_EQ(worker.GetJob(), CWorker::Free);
        EXPECT_EQ(worker.GetCurrentPoint(), 0);
        EXPECT_EQ(world->removedOrders, c.removedOrders);
        // Losing the target is not a cancelled purchase: the cost is not given back.
        EXPECT_EQ(world->refunds, 0);
        worker.Destroy();
        // One more frame lets the destroyed worker go before the next case adds its own.
        Frame(20);
    }
}

TEST_F(WorkerTest, AWorkerWalkingHomeIsFreeAndCanBeOrderedAgain)
{
    CWorker& worker = Worker();
    Order(worker, *object, CWorker::WalkToObstacle);
    for (int i = 0; i < 30; ++i) Frame(20); // past point 1
    // False means without a refund, which the last check of this test confirms.
    worker.CancelJob(false);
    EXPECT_EQ(worker.GetJob(), CWorker::ReturnHome);
    // Free here means ready for an order, which is wider than the job Free: a worker on its way
    // home counts too.
    EXPECT_TRUE(worker.IsFree());
    Frame(20);
    EXPECT_EQ(worker.GetMoveState(), velkar::CPerson::Walking);
    Order(worker, *object, CWorker::WalkToObstacle);
    // The second order starts from the middle of the road, yet runs the same full sequence as one
    // given at home.
    EXPECT_EQ(RunUntilFree(worker), (std::vector<int>{6, 8, 5, 0}));
    EXPECT_EQ(world->refunds, 0);
}

TEST_F(WorkerTest, CancelWithRefundGivesTheCostBackAndRemovesTheOrder)
{
    CWorker& worker = Worker();
    Order(worker, *object, CWorker::WalkToBuild);
    Frame(20);
    worker.ResetAction(true);
    EXPECT_EQ(world->refunds, 1);
    EXPECT_EQ(world->removedOrders, 1);
    EXPECT_EQ(worker.GetTarget(), nullptr);
    // Point 0 is the home point, so the worker has already been sent back by the same call.
    EXPECT_EQ(worker.GetTargetPoint(), 0);
}

TEST_F(WorkerTest, AWorkerStopsAtTheEdgeOfItsTargetsBox)
{
    // The box is 100 wide around x = 200, so its near edge lies at 150. A frame covers about 4.4
    // units (220 * 0.02), so the worker halts shortly behind that edge and well before the centre.
    object->SetSize({100.0f, 100.0f, 0.0f});
    CWorker& worker = Worker();
    Order(worker, *object, CWorker::WalkToObstacle);
    while (worker.GetJob() == CWorker::WalkToObstacle) Frame(20);
    EXPECT_LT(worker.GetPosition().x, 160.0f);
    EXPECT_GT(worker.GetPosition().x, 150.0f);
}

TEST_F(WorkerTest, AThiefOrderedAgainstAnotherThiefsTargetMakesItDropIt)
{
    CWorker& first = Worker(velkar::kThief);
    CWorker& second = Worker(velkar::kThief);
    Order(first, *object, CWorker::WalkToPickUp);
    Frame(20);
    Order(second, *object, CWorker::WalkToPickUp);
    // No frame runs between the second order and this check: the first thief loses its target
    // within the order itself.
    EXPECT_EQ(first.GetTarget(), nullptr);
    EXPECT_EQ(first.GetJob(), CWorker::ReturnHome);
    EXPECT_EQ(second.GetTarget(), object);
    EXPECT_EQ(RunUntilFree(second), (std::vector<int>{1, 3, 0}));
    EXPECT_EQ(object->rewards, 0); // a thief's loot never reaches the counters
}

TEST_F(WorkerTest, ATypeWithoutAnAnimationSaysSoAndStillFinishesItsJob)
{
    // The give list leads to a pick-up after the breaking, the very job for which this type has no
    // animation.
    world->giveList = true;
    CWorker& valdor = Worker(velkar::kValdor); // has no pick-up animation
    Order(valdor, *object, CWorker::WalkToObstacle);
    // The pick-up ends in the same frame it begins.
    EXPECT_EQ(RunUntilFree(valdor), (std::vector<int>{6, 8, 3, 0}));
    EXPECT_EQ(object->takes, 1);
    EXPECT_EQ(object->rewards, 1);
}

TEST_F(WorkerTest, ARouteToAPointThatIsGoneEndsWhereTheWorkerStands)
{
    CWorker& worker = Worker();
    // The road has three points, so there is no point 77 and no route home can be found.
    worker.SetHomePoint(77);
    worker.SetType(velkar::kDwarf);
    worker.SetHomePoint(77);
    worker.CancelJob(false);
    Frame(20);
    // The worker becomes free after a single frame where it stands, instead of staying on an
    // endless way home.
    EXPECT_EQ(worker.GetJob(), CWorker::Free);
}

TEST_F(WorkerTest, BoatAndJumpChangeAndRestoreSpeedAnimationAndScale)
{
    CWorker& worker = Worker();
    worker.StartBoat();
    EXPECT_EQ(worker.GetAnimation(), velkar::kAnimBoat);
    EXPECT_FLOAT_EQ(worker.GetSpeed(), CWorker::kBoatSpeed);
    worker.EndBoat();
    // 220 is the heroine's normal speed, which the boat replaced only for the ride.
    EXPECT_FLOAT_EQ(worker.GetSpeed(), 220.0f);
    worker.StartJump();
    EXPECT_EQ(worker.GetJob(), CWorker::Jump);
    EXPECT_FLOAT_EQ(worker.GetScale().x, 0.74f);
    worker.EndJump();
    // Landing does not bring back the earlier job: the worker goes on to celebrate, at a scale of
    // 0.85 instead of the 0.74 of the jump.
    EXPECT_EQ(worker.GetJob(), CWorker::Celebrating);
    EXPECT_FLOAT_EQ(worker.GetScale().x, 0.85f);
}

TEST_F(WorkerTest, ALiftCarriesThePersonUpAndItWalksOnToItsTarget)
{
    CWorker& worker = Worker();
    roads.graph.Point(1).stepScript = "";
    // The target is chosen before the ride, since the lift has to keep it and let the walk go on
    // to it afterwards.
    worker.GoToPoint(2);
    // There is no lift object here, and 1 is the point where the ride ends.
    worker.StartLiftUp(nullptr, 1);
    EXPECT_FALSE(worker.IsFree());
    EXPECT_EQ(worker.GetMoveState(), velkar::CPerson::RidingLift);
    // 36 frames are 0.72 s, just past the length of the ride.
    for (int i = 0; i < 36; ++i) Frame(20); // 0.7 s
    EXPECT_FALSE(worker.IsPaused());
    EXPECT_EQ(worker.GetCurrentPoint(), 1);
    EXPECT_EQ(worker.GetTargetPoint(), 2);
    EXPECT_EQ(worker.GetMoveState(), velkar::CPerson::Walking);
}

TEST_F(WorkerTest, TheGuardianPatrolsByKeyBackAndForth)
{
    auto* guardian = new velkar::CGuardian("Guardian", &roads);
    layer->AddChild(guardian);
    guardian->Run(); // no points: stands still
    EXPECT_EQ(guardian->PatrolIndex(), -1);
    auto* lonely = new velkar::CGuardian("Other", &roads);
    layer->AddChild(lonely);
    // The points are added out of order on purpose: sorted by their keys 1, 2, 3 they are the road
    // points 0, 1, 2.
    lonely->AddPoint(&roads.graph.Point(2), 3, 0);
    lonely->AddPoint(&roads.graph.Point(0), 1, 0);
    lonely->AddPoint(&roads.graph.Point(1), 2, 0);
    std::vector<int> targets;
    for (int i = 0; i < 5; ++i) {
        lonely->Run();
        targets.push_back(lonely->GetTargetPoint());
    }
    // The first run heads for the second point by key. At either end the direction turns round
    // without stopping there twice, giving 1, 2, 1, 0, 1.
    EXPECT_EQ(targets, (std::vector<int>{1, 2, 1, 0, 1}));
}

TEST_F(WorkerTest, TheVisionConeSendsAnErrandWorkerHomeWithARefund)
{
    // The cone takes its size from this picture, and 100 by 100 gives the area noted below.
    WriteImage("images/misc/guardian/vision_cone.png", 100, 100);
    auto* guardian = new velkar::CGuardian("Guardian", &roads);
    guardian->SetWorld(world);
    guardian->PlaceOnRoute({100.0f, 50.0f, 0.0f}); // the cone spans x 50..150, y -50..50
    layer->AddChild(guardian);
    CWorker& worker = Worker();
    Order(worker, *object, CWorker::WalkToObstacle);
    CWorker& home = Worker();
    home.PlaceOnRoute({100.0f, 0.0f, 0.0f}); // at home: not watched
    int caught = 0;
    // The cone begins at x = 50, which the worker reaches after about 12 frames of 4.4 units, so
    // 40 frames are ample. The loop stops at the first catch, so the checks see the worker still
    // inside the cone.
    for (int i = 0; i < 40 && caught == 0; ++i) {
        Frame(20);
        caught = guardian->WatchWorkers({&worker, &home});
    }
    // Both workers are within the cone, but only the one on an errand is counted.
    EXPECT_EQ(caught, 1);
    EXPECT_GT(worker.GetPosition().x, 50.0f);
    EXPECT_LT(worker.GetPosition().x, 150.0f);
    EXPECT_EQ(world->refunds, 1);
    EXPECT_EQ(worker.GetJob(), CWorker::ReturnHome);
    EXPECT_EQ(home.GetJob(), CWorker::Free);
    EXPECT_EQ(std::count(world->sounds.begin(), world->sounds.end(), "wave2_vision_cone_touch"), 1);
    guardian->SetActive(false);
    for (int i = 0; i < 20; ++i) Frame(20);
    // Switched off, the guardian is fully transparent after 20 frames, or 0.4 s.
    EXPECT_EQ(guardian->GetColor().A(), 0);
}

} // namespace
