/*
 * Runs action queues in frames of 0.125 s and checks on which frame each action starts, how often
 * it steps and what it leaves on its object. A queue advances only while it hangs in the tree
 * under the root, so the tests attach one, fill it and then tick. The actions belong to the tests
 * and the queue gets only their addresses, so a queue that will be ticked again must not hold an
 * action whose scope has ended.
 */
#include "Engine/actions/ActionHelper.h"
#include "Engine/actions/AlphaActions.h"
#include "Engine/actions/CallbackActions.h"
#include "Engine/actions/MoveActions.h"
#include "Engine/actions/ServiceActions.h"
#include "tests/unit/actions/ActionTestSupport.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

using namespace Xal;

// Counts its steps and runs for its time.
struct Probe : CBaseAction {
    Probe(float time_, float block) : CBaseAction(block), time(time_) {}
    bool IsDone() override { return elapsed >= time; }
    void Step() override
    {
        ++steps;
        // A tick sets the frame time to 0.125 s, so a probe of 1 s is done after eight steps.
        elapsed += FrameTime();
    }
    float time;
    float elapsed = 0.0f;
    int steps = 0;
};

class ActionQueueTest : public testing::Test, protected testsupport::ActionFixture {};

TEST_F(ActionQueueTest, ZeroBlockActionsStartOnConsecutiveFramesAndTheReleasedLastOneRunsTwice)
{
    Probe a(1, 0), b(1, 0), c(1, 0);
    Queue().AddActions({&a, &b, &c, nullptr});
    // One more action starts on each of the first three frames. From frame 4 on, the last one
    // gains two steps a frame (1, 3, 5) while the two before it gain one.
    const struct {
        int started;
        int steps[3];
    } frames[] = {{1, {1, 0, 0}}, {2, {2, 1, 0}}, {3, {3, 2, 1}}, {3, {4, 3, 3}}, {3, {5, 4, 5}}};
    for (const auto& expected : frames) {
        Tick();
        // The frame number comes from the element's place in the array, so the loop must bind by
        // reference; a copy would have an unrelated address.
        const int frame = int(&expected - frames) + 1;
        EXPECT_EQ(int(a.started) + int(b.started) + int(c.started), expected.started) << "frame " << frame;
        EXPECT_EQ(a.steps, expected.steps[0]) << "frame " << frame;
        EXPECT_EQ(b.steps, expected.steps[1]) << "frame " << frame;
        EXPECT_EQ(c.steps, expected.steps[2]) << "frame " << frame;
    }
}

TEST_F(ActionQueueTest, BlockTimeLetsTheNextActionStartThatLongAfterTheFirst)
{
    // A block of 0.5 s covers four frames, so the second action starts on frame 5. When the block
    // is at least the first action's own 1 s, the start comes one frame later than that count
    // gives: 1 s is eight frames but the start is frame 10, and 2 s is sixteen but the start is
    // 18.
    const struct {
        float block;
        int startFrame; // frame on which the second action starts
    } cases[] = {{0.5f, 5}, {0.0f, 2}, {1.0f, 10}, {2.0f, 18}};
    for (const auto& c : cases) {
        Probe first(1, c.block), second(1, 0);
        CActionQueue& queue = Queue();
        queue.AddActions({&first, &second, nullptr});
        int frame = 0;
        while (!second.started && frame < 30) {
            ++frame;
            Tick();
        }
        EXPECT_EQ(frame, c.startFrame) << "block " << c.block;
        // The tick removes the destroyed queue from the tree before the two probes go out of
        // scope; otherwise the next pass would step a queue that points to dead actions.
        queue.Destroy();
        Tick();
    }
}

TEST_F(ActionQueueTest, AQueueUnderAHiddenWindowWaitsUntilTheWindowIsShown)
{
    CBaseObject& window = Object("window");
    CBaseObject& ball = Object("ball");
    CMoveByAction move(&ball, 1.0f, {100, 0, 0}, -1);
    // The queue hangs under the window but the ball does not, so it is the queue's own place in
    // the tree that holds the move back. Hidden frames do not count: only the four shown ones, 0.5
    // s of 1 s, move the ball.
    Queue(&window).AddAction(&move);
    window.SetVisible(false);
    for (int i = 0; i < 4; ++i) Tick();
    EXPECT_FALSE(move.started);
    EXPECT_EQ(ball.GetPosition().x, 0.0f);
    window.SetVisible(true);
    for (int i = 0; i < 4; ++i) Tick();
    EXPECT_TRUE(move.started);
    EXPECT_FLOAT_EQ(ball.GetPosition().x, 50.0f);
}

TEST_F(ActionQueueTest, ZeroTimeActionsWithZeroBlockChainOneAFrame)
{
    CBaseObject& ball = Object("ball");
    CMoveToAction a(&ball, 0, {10, 0, 0}, 0), b(&ball, 0, {20, 0, 0}, 0), c(&ball, 0, {30, 0, 0}, 0);
    CActionQueue& queue = Queue();
    queue.AddActions({&a, &b, &c, nullptr});
    const float positions[] = {10, 20, 30, 30};
    // An action that has done its work still counts on that frame and leaves on the next, so three
    // are left after frame 1. The closing nullptr is not counted.
    const size_t left[] = {3, 2, 1, 0};
    for (size_t frame = 0; frame < 4; ++frame) {
        Tick();
        EXPECT_EQ(ball.GetPosition().x, positions[frame]) << "frame " << frame + 1;
        EXPECT_EQ(queue.Count(), left[frame]) << "frame " << frame + 1;
    }
    EXPECT_FALSE(queue.IsDestroyed()) << "an emptied queue stays until its owner removes it";
}

TEST_F(ActionQueueTest, StopAppliesEveryFinalStateInOrderIncludingUnstartedActions)
{
    CBaseObject& ball = Object("ball");
    ball.SetPosition({5, 5, 0});
    CHideAction hide(&ball, 1, -1);
    CAlphaToAction half(&ball, 1, 128, -1);
    CMoveByAction move(&ball, 1, {10, 0, 0}, -1);
    CActionQueue& queue = Queue();
    queue.AddActions({&hide, &half, &move, nullptr});
    Tick();
    // The move by 10 must start from here and give 17; had its start been read when it was created
    // or queued, the result would be x = 15.
    ball.SetPosition({7, 7, 0}); // moved by someone else before the move starts
    queue.Stop();
    EXPECT_TRUE(queue.IsEmpty());
    EXPECT_FALSE(ball.IsVisible()) << "the fade-out hid the ball";
    EXPECT_EQ(ball.GetColor().A(), 128) << "the later alpha action applied after it";
    EXPECT_EQ(ball.GetPosition(), Vector(17, 7, 0)) << "the unstarted move went from where the ball is";
    EXPECT_FALSE(move.started);
}

TEST_F(ActionQueueTest, SkipFinishesTheFrontActionAndDestroysAQueueItEmptied)
{
    CBaseObject& ball = Object("ball");
    CMoveToAction first(&ball, 1, {100, 50, 0}, -1), second(&ball, 1, {0, 0, 0}, -1);
    CActionQueue& queue = Queue();
    queue.AddActions({&first, &second, nullptr});
    Tick();
    Tick();
    queue.Skip();
    EXPECT_EQ(ball.GetPosition(), Vector(100, 50, 0));
    EXPECT_FALSE(queue.IsDestroyed());
    queue.Skip();
    // This is read before the next tick, which removes the destroyed queue from the root.
    EXPECT_TRUE(queue.IsDestroyed());
    EXPECT_EQ(ball.GetPosition(), Vector(0, 0, 0));
    Tick();
    EXPECT_EQ(engine->scenes.Root().GetChild("ActionQueue", false), nullptr);
}

TEST_F(ActionQueueTest, HelperQueuesRunOnceTheCallerAttachesThem)
{
    CBaseObject& ball = Object("ball");
    const CActionHelper helper;
    CActionQueue* queue = helper.CreateActionsQueue();
    EXPECT_EQ(queue->GetId(), "ActionQueue");
    CMoveByAction move(&ball, 0.25f, {10, 0, 0}, -1);
    helper.AddActionToQueue(queue, &move);
    // A null queue is accepted and the action goes nowhere.
    helper.AddActionToQueue(nullptr, &move);
    Tick();
    EXPECT_FALSE(move.started) << "detached";
    engine->scenes.Root().AddChild(queue);
    Tick();
    Tick();
    EXPECT_EQ(ball.GetPosition().x, 10.0f);
}

TEST_F(ActionQueueTest, SkipOnAnEmptyQueueDestroysIt)
{
    CActionQueue& queue = Queue();
    queue.Skip();
    EXPECT_TRUE(queue.IsDestroyed());
}

TEST_F(ActionQueueTest, PauseAndStartLeaveTheQueueRunning)
{
    Probe a(1, 1);
    CActionQueue& queue = Queue();
    queue.AddAction(&a);
    queue.Pause();
    Tick();
    queue.Start();
    Tick();
    EXPECT_EQ(a.steps, 2);
}

TEST_F(ActionQueueTest, ProgramCallbacksThatStopTheirOwnQueueEndTheWalkQuietly)
{
    CBaseObject& ball = Object("ball");
    CActionQueue& queue = Queue();
    struct Stopper {
        CActionQueue* queue;
        void Stop() { queue->Stop(); }
    } stopper{&queue};
    CMoveToAction before(&ball, 1, {10, 0, 0}, 0);
    CCallbackAction stop(&stopper, &Stopper::Stop);
    CMoveToAction after(&ball, 1, {50, 0, 0}, -1);
    queue.AddActions({&before, &stop, &after, nullptr});
    // The callback's turn comes within these four frames, and Stop then applies the final states
    // in order, so the last move's 50 wins. That move takes 1 s, or eight frames, by itself, so
    // being at 50 already shows that Stop put it there.
    for (int i = 0; i < 4; ++i) Tick();
    EXPECT_TRUE(queue.IsEmpty());
    EXPECT_EQ(ball.GetPosition().x, 50.0f);
}

} // namespace

namespace {

// An object deleted while an action still changes it (a callback destroyed it, a script
// collected it): the action is over at once and the queue goes on to the next.
TEST_F(ActionQueueTest, AnActionWhoseTargetIsDeletedEndsAndTheQueueGoesOn)
{
    using Make = std::function<std::unique_ptr<CBaseAction>(CBaseObject*)>;
    const struct {
        const char* kind;
        Make make;
    } cases[] = {
        {"move_to", [](CBaseObject* o) { return std::make_unique<CMoveToAction>(o, 1, Vector{10, 0, 0}, -1); }},
        {"move_by", [](CBaseObject* o) { return std::make_unique<CMoveByAction>(o, 1, Vector{10, 0, 0}, -1); }},
        {"scale_to", [](CBaseObject* o) { return std::make_unique<CScaleToAction>(o, 1, Vector{2, 2, 1}, -1); }},
        {"alpha_to", [](CBaseObject* o) { return std::make_unique<CAlphaToAction>(o, 1, 0.0f, -1); }},
        {"bezier", [](CBaseObject* o) {
             return std::make_unique<CMoveToBezierAction>(o, 1, Vector{10, 0, 0}, Vector{5, 5, 0}, -1);
         }},
        {"hide", [](CBaseObject* o) { return std::make_unique<CHideAction>(o, 1, -1); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        CBaseObject& doomed = Object("doomed");
        CBaseObject& next = Object("next");
        std::unique_ptr<CBaseAction> action = c.make(&doomed);
        CMoveToAction after(&next, 0, {7, 0, 0}, 0);
        CActionQueue& queue = Queue();
        queue.AddActions({action.get(), &after, nullptr});
        Tick();
        // From the sweep on, this reference dangles, so the checks below may read only the action
        // and the other object.
        doomed.Destroy();
        // The sweep deletes it; the action must not touch it, and once its block time is over
        // the queue starts the next one.
        for (int i = 0; i < 10; ++i) Tick();
        EXPECT_TRUE(action->IsDone());
        EXPECT_EQ(next.GetPosition().x, 7.0f) << "the queue went on past the action";
        queue.Destroy();
        next.Destroy();
        Tick();
    }
}

} // namespace
