/*
 * Steps tweens by hand and checks the values they put on their objects, when their callbacks run
 * and what removes them. A tween waits out its delay, applies a value on each step and, once it
 * has reached its end, takes one further step to call back and be dropped. Most tests step a
 * manager of their own; the last two use the engine's, because the engine's update and the closing
 * of a scene act on that one.
 */
#include "Engine/actions/TweenManager.h"
#include "Engine/actions/MoveActions.h"
#include "Engine/scene/BaseScene.h"
#include "tests/unit/actions/ActionTestSupport.h"

#include <gtest/gtest.h>

namespace {

using namespace Xal;

class TweenManagerTest : public testing::Test, protected testsupport::ActionFixture {
protected:
    // Separate from engine->tweens, so Tick() does not advance it; only the tests' own Update
    // calls do.
    CTweenManager tweens;
};

TEST_F(TweenManagerTest, AShortTweenEndsOnTheThirdStepAndCallsBackOnTheFourth)
{
    CBaseObject& ball = Object("ball");
    std::vector<int> calls;
    int payload = 42;
    tweens.MoveTo(&ball, 100, 0, 0.1f, 0, [&](void* data) { calls.push_back(*static_cast<int*>(data)); }, 0,
                  &payload);
    // Steps of 0.04 s in a tween of 0.1 s give 40, 80 and then 100, held at the end although 0.12
    // s have passed. The fourth step applies 100 once more, calls back and drops the tween; the
    // fifth leaves the ball at -1.
    const struct {
        float x;
        size_t calls;
        size_t left;
    } steps[] = {{40, 0, 1}, {80, 0, 1}, {100, 0, 1}, {100, 1, 0}, {100, 1, 0}};
    for (const auto& step : steps) {
        ball.SetPosition({-1, 0, 0}); // shows which steps apply a value
        tweens.Update(0.04);
        const int n = int(&step - steps) + 1;
        EXPECT_NEAR(ball.GetPosition().x, n == 5 ? -1.0f : step.x, 1e-3f) << "step " << n;
        EXPECT_EQ(calls.size(), step.calls) << "step " << n;
        EXPECT_EQ(tweens.Count(), step.left) << "step " << n;
    }
    EXPECT_EQ(calls, std::vector<int>{42});
}

TEST_F(TweenManagerTest, StartValuesAreReadAtCreationOrWhenTheDelayRunsOut)
{
    // Without a delay the start is the 0 read at creation, so half the time gives 50 wherever the
    // ball has gone since. With the delay the start is 60, and the 0.2 s that used up the delay
    // also count for the tween: 60 plus half of the remaining 40 is 80.
    const struct {
        float delay;
        float xAfterHalf; // the tween runs 0.4 s to x = 100; the ball moves to 60 after creation
    } cases[] = {{0.0f, 50.0f}, {0.2f, 80.0f}};
    for (const auto& c : cases) {
        CBaseObject& ball = Object("ball");
        tweens.MoveTo(&ball, 100, 0, 0.4f, c.delay);
        ball.SetPosition({60, 0, 0});
        tweens.Update(0.2); // a delay runs out here: the start is read, then the first step
        EXPECT_NEAR(ball.GetPosition().x, c.xAfterHalf, 1e-3f) << "delay " << c.delay;
        tweens.Clear();
    }
}

TEST_F(TweenManagerTest, ChannelsOfEachKindReachTheirTargets)
{
    CBaseObject& ball = Object("ball");
    ball.SetRotation(350);
    float volume = 0.25f;
    tweens.FadeTo(&ball, 55, 0.5f, 0);
    tweens.ScaleTo(&ball, 2, 3, 0.5f, 0, {}, 6);
    tweens.RotateBy(&ball, 20, 0);
    tweens.FloatTo(&volume, 1.0f, 0.5f, 0, 2);
    // Twenty steps are 0.8 s, which covers the 0.5 s tweens and the extra step that drops them.
    for (int i = 0; i < 20; ++i) tweens.Update(0.04);
    EXPECT_EQ(tweens.Count(), 0u);
    EXPECT_EQ(ball.GetColor().A(), 55);
    EXPECT_EQ(ball.GetScale(), Vector(2, 3, 0));
    EXPECT_NEAR(ball.GetRotation(), 10.0f, 1e-3f) << "350 + 20 wraps once";
    EXPECT_EQ(volume, 1.0f);
    tweens.RotateTo(&ball, 90, 0);
    for (int i = 0; i < 20; ++i) tweens.Update(0.04);
    EXPECT_NEAR(ball.GetRotation(), 90.0f, 1e-3f);
}

TEST_F(TweenManagerTest, TheLaterOfTwoTweensOnOneChannelWins)
{
    CBaseObject& ball = Object("ball");
    tweens.MoveTo(&ball, 100, 0, 1, 0);
    tweens.MoveTo(&ball, -100, 0, 1, 0);
    tweens.Update(0.5);
    EXPECT_NEAR(ball.GetPosition().x, -50.0f, 1e-3f);
}

TEST_F(TweenManagerTest, CancelRemovesWithoutCallbackAndAlwaysClearsTheId)
{
    CBaseObject& ball = Object("ball");
    bool called = false;
    int id = tweens.MoveTo(&ball, 10, 10, 0.1f, 0, [&](void*) { called = true; });
    EXPECT_GE(id, 0);
    EXPECT_LT(id, 6000000);
    // No tween has this id, yet Cancel must still set the variable to -1 and leave the real tween
    // alone.
    int missing = id + 1;
    tweens.Cancel(missing);
    EXPECT_EQ(missing, -1);
    EXPECT_EQ(tweens.Count(), 1u);
    tweens.Cancel(id);
    EXPECT_EQ(id, -1);
    for (int i = 0; i < 5; ++i) tweens.Update(0.04);
    EXPECT_FALSE(called);
    EXPECT_EQ(ball.GetPosition(), Vector());
}

TEST_F(TweenManagerTest, CancelBelowDropsOnlyTheTweensOfObjectsUnderTheRoot)
{
    CBaseObject& window = Object("window");
    auto* piece = new CBaseObject("piece");
    auto* deeper = new CBaseObject("deeper");
    window.AddChild(piece);
    piece->AddChild(deeper);
    CBaseObject& level = Object("level");
    bool called = false;
    tweens.MoveTo(piece, 10, 0, 0.1f, 0, [&](void*) { called = true; });
    // This one is still waiting out its delay when it is cancelled, and it sits two levels below
    // the window.
    tweens.FadeTo(deeper, 0, 0.1f, 0.05f);
    tweens.MoveTo(&window, 10, 0, 0.1f, 0);
    tweens.MoveTo(&level, 10, 0, 0.1f, 0);
    tweens.CancelBelow(window);
    EXPECT_EQ(tweens.Count(), 2u) << "the window's own tween and the level's stay";
    for (int i = 0; i < 5; ++i) tweens.Update(0.04);
    EXPECT_FALSE(called);
    EXPECT_EQ(piece->GetPosition(), Vector());
    EXPECT_EQ(window.GetPosition().x, 10.0f);
    EXPECT_EQ(level.GetPosition().x, 10.0f);
}

TEST_F(TweenManagerTest, SpeedScalesEveryFrameTime)
{
    CBaseObject& ball = Object("ball");
    tweens.SetSpeed(2);
    tweens.MoveTo(&ball, 100, 0, 1, 0.5f);
    tweens.Update(0.25); // the delay of 0.5 runs out at double speed
    EXPECT_NEAR(ball.GetPosition().x, 50.0f, 1e-3f);
}

TEST_F(TweenManagerTest, CallbacksMayStartTweensThatStepFromTheNextFrame)
{
    CBaseObject& ball = Object("ball");
    tweens.MoveTo(&ball, 10, 0, 0.04f, 0, [&](void*) { tweens.MoveTo(&ball, 20, 0, 0.04f, 0); });
    tweens.Update(0.04);
    tweens.Update(0.04); // completes, the callback adds the second tween
    // The finished tween is gone and the one left is new. It was not stepped in the update that
    // created it, so the ball is still at 10.
    EXPECT_EQ(tweens.Count(), 1u);
    EXPECT_NEAR(ball.GetPosition().x, 10.0f, 1e-3f);
    tweens.Update(0.04);
    EXPECT_NEAR(ball.GetPosition().x, 20.0f, 1e-3f);
}

TEST_F(TweenManagerTest, TheEngineStepsItsTweensBeforeTheScenesWhateverTheirVisibility)
{
    CBaseObject& window = Object("window");
    CBaseObject& ball = Object("ball", &window);
    window.SetVisible(false);
    engine->tweens.MoveTo(&ball, 100, 0, 0.08f, 0);
    // 40 ms is half of the 0.08 s tween and no more than the clock's cap on a frame, so the whole
    // advance counts.
    clock->Advance(40);
    engine->Update();
    EXPECT_NEAR(ball.GetPosition().x, 50.0f, 1e-3f);
}

TEST_F(TweenManagerTest, ClosingAnySceneDropsEveryTweenWithoutCallbacksButQueuesRunOn)
{
    auto& scenes = engine->scenes;
    CBaseScene& stays = *scenes.AddScene("stays", std::make_unique<CBaseScene>());
    scenes.AddScene("goes", std::make_unique<CBaseScene>());
    CBaseObject& ball = Object("ball", &stays);
    bool called = false;
    engine->tweens.MoveTo(&ball, 100, 0, 1, 0, [&](void*) { called = true; });
    engine->tweens.FadeTo(&ball, 0, 1, 0.5f);
    CMoveByAction move(&ball, 1, {0, 80, 0}, -1);
    Queue(&stays).AddAction(&move);
    Tick();
    // The ball lives in the other scene, yet its tweens go too, including the fade still in its
    // delay, so alpha stays 255. The queue's move is no tween and goes on to y = 80.
    scenes.CloseScene("goes");
    EXPECT_EQ(engine->tweens.Count(), 0u);
    const float x = ball.GetPosition().x;
    for (int i = 0; i < 12; ++i) Tick();
    EXPECT_FALSE(called);
    EXPECT_EQ(ball.GetPosition().x, x);
    EXPECT_EQ(ball.GetColor().A(), 255);
    EXPECT_EQ(ball.GetPosition().y, 80.0f);
}

} // namespace
