/*
 * Drives single actions by hand through start, step and finish on a headless engine and compares
 * the scene object with values worked out beforehand. Frames last 125 ms, so eight of them make
 * exactly one second and results can be compared without rounding slack. Most tests step an action
 * directly and call its finishing step only where that matters. The video test instead puts
 * actions in a queue and lets engine ticks decide when the next one may start.
 */
#include "Engine/actions/AlphaActions.h"
#include "Engine/actions/CallbackActions.h"
#include "Engine/actions/MoveActions.h"
#include "Engine/actions/ServiceActions.h"
#include "tests/unit/actions/ActionTestSupport.h"

#include <gtest/gtest.h>

namespace {

using namespace Xal;

class ActionsTest : public testing::Test, protected testsupport::ActionFixture {
protected:
    // Starts the action and steps it on its own for the given frames (125 ms each).
    void Run(CBaseAction& action, int frames)
    {
        // Step takes no argument, so the frame time has to be in the engine before the first step.
        // Finish is left to the caller, because some tests look at the state before it.
        engine->frameDelta = 0.125;
        action.Start();
        for (int i = 0; i < frames; ++i) action.Step();
    }
};

TEST_F(ActionsTest, TimedChangesInterpolateFromTheirStartValues)
{
    CBaseObject& ball = Object("ball");
    const struct {
        const char* name;
        // A factory rather than a ready action: the loop resets the ball first and builds the
        // action afterwards, so no case inherits start values from the one before.
        std::function<std::unique_ptr<CBaseAction>()> make;
        // Frames of 125 ms: 4 frames of a 1 s move to x = 80 give 40. The 0.5 s scale is done
        // after 4 frames but runs for 9, which shows that it holds its end value instead of
        // overshooting.
        int frames;
        std::function<float()> read;
        float expected;
    } cases[] = {
        {"move to half way", [&] { return std::make_unique<CMoveToAction>(&ball, 1, Vector(80, 40, 0), -1); }, 4,
         [&] { return ball.GetPosition().x; }, 40},
        {"move by, a quarter", [&] { return std::make_unique<CMoveByAction>(&ball, 1, Vector(0, 40, 0), -1); }, 2,
         [&] { return ball.GetPosition().y; }, 10},
        {"scale to, all the way", [&] { return std::make_unique<CScaleToAction>(&ball, 0.5f, Vector(3, 3, 1), -1); },
         9, [&] { return ball.GetScale().x; }, 3},
        {"scale by, half", [&] { return std::make_unique<CScaleByAction>(&ball, 1, Vector(1, 1, 0), -1); }, 4,
         [&] { return ball.GetScale().y; }, 1.5f},
        {"alpha to 55 from 255, half", [&] { return std::make_unique<CAlphaToAction>(&ball, 1, 55, -1); }, 4,
         [&] { return float(ball.GetColor().A()); }, 155},
        {"bezier half way", [&] {
             // The end point comes before the control point. Half way, a quadratic curve gives y =
             // 2 * 0.5 * 0.5 * 100 = 50; with the two swapped it would be 25.
             return std::make_unique<CMoveToBezierAction>(&ball, 1, Vector(100, 0, 0), Vector(50, 100, 0), -1);
         }, 4, [&] { return ball.GetPosition().y; }, 50},
    };
    for (const auto& c : cases) {
        ball.SetPosition({0, 0, 0});
        ball.SetScale({1, 1, 1});
        // Opaque white gives the alpha case its start of 255: half way to 55 is 255 - 100 = 155.
        ball.SetColor(Color(0xFFFFFFFFu));
        auto action = c.make();
        Run(*action, c.frames);
        EXPECT_FLOAT_EQ(c.read(), c.expected) << c.name;
    }
}

TEST_F(ActionsTest, MoveToOfTimeZeroJumpsAtStartAndItsStepsChangeNothing)
{
    CBaseObject& ball = Object("ball");
    CMoveToAction move(&ball, 0, {30, -20, 0}, 0);
    engine->frameDelta = 0.125;
    move.Start();
    EXPECT_EQ(ball.GetPosition(), Vector(30, -20, 0));
    EXPECT_TRUE(move.IsDone());
    // Moves the ball away from the target so that a step which still wrote a position would be
    // noticed.
    ball.SetPosition({1, 1, 0});
    move.Step();
    move.Step();
    EXPECT_EQ(ball.GetPosition(), Vector(1, 1, 0));
}

TEST_F(ActionsTest, ATimedHideThatRunsOutLeavesTheObjectVisibleAtAlphaZero)
{
    CBaseObject& ball = Object("ball");
    CHideAction hide(&ball, 1, -1);
    // Eight frames are the full second. Running out only completes the fade; visibility is
    // switched off by Finish, which Run does not call.
    Run(hide, 8);
    EXPECT_TRUE(hide.IsDone());
    EXPECT_TRUE(ball.IsVisible());
    EXPECT_EQ(ball.GetColor().A(), 0);
    hide.Finish();
    EXPECT_FALSE(ball.IsVisible());
}

TEST_F(ActionsTest, ShowAndHideOfTimeZeroSwitchAtOnce)
{
    CBaseObject& ball = Object("ball");
    CHideAction hide(&ball, 0, 0);
    // Zero frames means Start alone has to do the whole switch.
    Run(hide, 0);
    EXPECT_FALSE(ball.IsVisible());
    EXPECT_EQ(ball.GetColor().A(), 0);
    CShowAction show(&ball, 0, 0);
    Run(show, 0);
    EXPECT_TRUE(ball.IsVisible());
    EXPECT_EQ(ball.GetColor().A(), 255);
    // The ball is at alpha 255 here, yet a quarter of the fade gives 63, so a timed show begins
    // from alpha 0 and not from the current value.
    CShowAction fadeIn(&ball, 1, -1);
    Run(fadeIn, 2);
    EXPECT_EQ(ball.GetColor().A(), 63); // truncated from 63.75
}

TEST_F(ActionsTest, ActionsWithoutATargetAreInert)
{
    // With a null target the constructor discards the given time, block time and value, which
    // leaves the action done and harmless to start, step and finish.
    CMoveToAction move(nullptr, 2, {5, 5, 0}, 1);
    EXPECT_EQ(move.time, 0.0f);
    EXPECT_EQ(move.blockTime, 0.0f);
    EXPECT_EQ(move.value, Vector());
    Run(move, 3);
    move.Finish();
    EXPECT_TRUE(move.IsDone());
    CHideAction hide(nullptr, 1, 1);
    Run(hide, 2);
    hide.Finish();
}

TEST_F(ActionsTest, ANegativeBlockTimeTakesTheDuration)
{
    CBaseObject& ball = Object("ball");
    // Any negative block time is replaced by the duration, -0.5 as well as -1, while 0.5 is kept
    // as given. A sleep has one argument, which becomes its block time.
    EXPECT_EQ(CMoveByAction(&ball, 0.75f, {}, -1).blockTime, 0.75f);
    EXPECT_EQ(CHideAction(&ball, 2, -0.5f).blockTime, 2.0f);
    EXPECT_EQ(CHideAction(&ball, 2, 0.5f).blockTime, 0.5f);
    EXPECT_EQ(CSleepAction(1.5f).blockTime, 1.5f);
}

TEST_F(ActionsTest, EnableAndDisableSwitchTheFlagAtStartAndAreDoneAtOnce)
{
    CBaseObject& button = Object("button");
    CDisableAction off(&button);
    off.Start();
    EXPECT_TRUE(button.IsDisabled());
    // Done without a single step: the flag is switched in Start and there is nothing to wait for.
    EXPECT_TRUE(off.IsDone());
    CEnableAction on(&button);
    on.Start();
    EXPECT_FALSE(button.IsDisabled());
}

TEST_F(ActionsTest, CallbacksRunAtStart)
{
    struct Counter {
        int calls = 0;
        void Hit() { ++calls; }
    } counter;
    CCallbackAction member(&counter, &Counter::Hit);
    member.Start();
    EXPECT_EQ(counter.calls, 1);
    EXPECT_EQ(member.kind, 0);

    int a = 2, b = 3, product = 0;
    // A lambda that becomes a plain function pointer cannot capture, so it reaches the result
    // through a static pointer, set anew on each run because product is a local.
    static int* out = nullptr;
    out = &product;
    CCallbackAction function([](void* x, void* y) { *out = *static_cast<int*>(x) * *static_cast<int*>(y); }, &a, &b);
    function.Start();
    EXPECT_EQ(product, 6);
    EXPECT_EQ(function.kind, 1);
    EXPECT_TRUE(function.IsDone());
}

TEST_F(ActionsTest, AScriptCallbackThatFailsPrintsItsErrorAndAMissingOneDoesNothing)
{
    std::vector<int> called;
    // The invoker is static and so shared by all script callbacks. Returning false with a text in
    // error reports a failed call.
    CCallbackLUAAction::invoker = [&](int reference, std::string& error) {
        called.push_back(reference);
        error = "level.lua:3: attempt to call a nil value";
        return false;
    };
    testing::internal::CaptureStdout();
    // Built without a reference, so it must not reach the invoker; the list of calls later holds
    // only the 7.
    CCallbackLUAAction none;
    none.Start();
    CCallbackLUAAction failing(7);
    failing.Start();
    const std::string output = testing::internal::GetCapturedStdout();
    // Must be reset before the test ends, because the lambda refers to the local vector.
    CCallbackLUAAction::invoker = nullptr;
    EXPECT_EQ(called, std::vector<int>{7});
    EXPECT_EQ(output, "Info: level.lua:3: attempt to call a nil value\n");
    EXPECT_TRUE(failing.IsDone());
}

// A video that ends when told.
struct FakeVideo : IActionVideo {
    float GetDuration() const override { return 1.5f; }
    void RestartAndPlay() override { ++plays; }
    // Keeps the callback so that the test can choose the moment at which the video ends.
    void SetOnEnd(std::function<void()> callback) override { onEnd = std::move(callback); }
    int plays = 0;
    std::function<void()> onEnd;
};

TEST_F(ActionsTest, AVideoActionWaitingForTheEndHoldsTheQueueUntilTheVideoEnds)
{
    FakeVideo video;
    CPlayVideoAction play(&video, true);
    CSleepAction after(0);
    // Twice the fake's duration of 1.5 s. The end of the video is expected to release the queue
    // long before that.
    EXPECT_EQ(play.blockTime, 3.0f);
    CActionQueue& queue = Queue();
    queue.AddActions({&play, &after, nullptr});
    Tick();
    Tick();
    EXPECT_EQ(video.plays, 1);
    EXPECT_FALSE(after.started);
    // Only 0.25 s have passed, and the two ticks below bring it to 0.5 s. The next action can
    // therefore start only because of this call, not because the 3 s ran out.
    video.onEnd();
    Tick();
    Tick();
    EXPECT_TRUE(after.started);
    EXPECT_EQ(CPlayVideoAction(&video, false).blockTime, 0.0f);
}

} // namespace
