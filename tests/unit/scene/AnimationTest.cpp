/*
 * Plays picture animations and keyframed clips against a frame time the tests set by hand in
 * engine->frameDelta, then compares the frame, pose or state that follows. The first fixture
 * writes four small pictures, and the clip fixture builds on it because its inline XML uses the
 * same files. Each test starts playback, sets the delta and updates the object directly, so the
 * arithmetic of every step is known beforehand. Attach and Load hand their objects to the scene
 * root and return a reference, while other tests keep theirs in a local owner.
 */
#include "Engine/scene/AnimatedObject.h"
#include "Engine/scene/Clip.h"
#include "Engine/scene/GraphicsObject.h"
#include "tests/unit/scene/SceneTestSupport.h"

#include <climits>
#include <gtest/gtest.h>
#include <pugixml.hpp>

namespace {

using Xal::CAnimatedObject;
using Xal::CClip;

class Animation : public testing::Test, protected testsupport::SceneFixture {
protected:
    Animation()
    {
        // Each picture has its own width, 8 plus its number, so a size check shows which file is
        // on display: frame 3 is 11 by 8.
        for (int frame = 0; frame < 4; ++frame) WriteImage("images/fire/" + std::to_string(frame) + ".png", 8 + frame, 8);
    }
    // Runs one engine update of the given length and returns the frame shown.
    int Step(CAnimatedObject& animation, uint32_t ms)
    {
        clock->Advance(ms);
        engine->Update();
        return animation.GetCurrentFrame();
    }
    // Gives a four-frame animation at 0.1 s a frame, starting at frame 0. The root holds the
    // object afterwards, so the reference is good only while the object stays in the tree.
    CAnimatedObject& Attach(const std::string& type)
    {
        auto* animation = new CAnimatedObject("fire");
        animation->Init("images/fire.png", 4, 0.1f, type, 0);
        engine->scenes.Root().AddChild(animation);
        return *animation;
    }
};

TEST_F(Animation, ALongFrameAdvancesSeveralFrames)
{
    CAnimatedObject& fire = Attach("forwardLoop");
    fire.Play();
    // Three whole intervals of 0.1 s fit in 0.35 s, so a single update must go from frame 0 to
    // frame 3, not just to frame 1.
    engine->frameDelta = 0.35; // as after a slow frame
    fire.Update();
    EXPECT_EQ(fire.GetCurrentFrame(), 3);
    EXPECT_EQ(fire.FrameView()->GetSize(), Xal::Vector(11, 8, 0));
    EXPECT_EQ(fire.GetSize(), Xal::Vector(11, 8, 0));
}

TEST_F(Animation, FrameSequencesOfEveryType)
{
    // The lists hold the frame after each update, not the starting one. A backward type therefore
    // begins with 2, having started on 3. The ping-pong type shows each end for two steps (3, 3
    // and 0, 0), and the two once types stay on their last frame.
    const struct {
        const char* type;
        std::vector<int> frames;
    } cases[] = {
        {"pingPong", {1, 2, 3, 3, 2, 1, 0, 0, 1, 2}},
        {"forwardLoop", {1, 2, 3, 0, 1}},
        {"backwardLoop", {2, 1, 0, 3, 2}},
        {"forwardOnce", {1, 2, 3, 3, 3}},
        {"backwardOnce", {2, 1, 0, 0}},
    };
    for (const auto& c : cases) {
        auto fire = std::make_unique<CAnimatedObject>("fire");
        fire->Init("images/fire.png", 4, 0.1f, c.type, 0);
        fire->Play();
        std::vector<int> seen;
        // Slightly more than the interval, so rounding cannot make an update fall short of a
        // frame. Over ten updates the excess adds up to only 0.001 s, too little to skip one.
        engine->frameDelta = 0.1001;
        for (size_t i = 0; i < c.frames.size(); ++i) {
            fire->Update();
            seen.push_back(fire->GetCurrentFrame());
        }
        EXPECT_EQ(seen, c.frames) << c.type;
    }
}

TEST_F(Animation, OnceStaysFinishedAndPlayFinishesAgainAtOnce)
{
    CAnimatedObject& fire = Attach("forwardOnce");
    fire.Play();
    // Five intervals for four frames: the time left over must not carry the animation past frame
    // 3.
    engine->frameDelta = 0.5;
    fire.Update();
    EXPECT_TRUE(fire.IsFinished());
    EXPECT_EQ(fire.GetCurrentFrame(), 3);
    // Play does not rewind a finished animation, so one more interval finishes it again with frame
    // 3 still shown. Going back to frame 0 takes Stop, which also leaves it paused.
    fire.Play();
    engine->frameDelta = 0.11;
    fire.Update();
    EXPECT_TRUE(fire.IsFinished());
    EXPECT_EQ(fire.GetCurrentFrame(), 3);
    fire.Stop();
    EXPECT_EQ(fire.GetCurrentFrame(), 0);
    EXPECT_TRUE(fire.IsPaused());
}

TEST_F(Animation, FrameCallbacksFireWhenTheirFrameIsShown)
{
    CAnimatedObject& fire = Attach("forwardOnce");
    std::vector<int> fired;
    fire.SetCallback(2, [&] { fired.push_back(2); });
    fire.AddFrameCallback(3, [&] { fired.push_back(3); });
    fire.Play();
    // One update passes frames 1, 2 and 3. The callback of frame 2 must run although only frame 3
    // is left on display, and the two run in frame order.
    engine->frameDelta = 0.35;
    fire.Update();
    EXPECT_EQ(fired, (std::vector<int>{2, 3}));
}

TEST_F(Animation, ZeroIntervalNeverHangsTheFrame)
{
    auto fire = std::make_unique<CAnimatedObject>("fire");
    // With an interval of zero, a loop that takes intervals off the elapsed time would have no
    // end. The rule is one frame an update, whatever the delta.
    fire->Init("images/fire.png", 4, 0.0f, "forwardLoop", 0);
    fire->Play();
    engine->frameDelta = 0.04;
    fire->Update();
    EXPECT_EQ(fire->GetCurrentFrame(), 1);
}

// Frame ranges are held to 10000 frames numbered within a billion either way, so their
// ends never wrap around and preloading never asks for billions of files.
TEST_F(Animation, FrameRangesAtTheEndsOfTheIntRangeAreHeldWithinBounds)
{
    // A count of INT_MAX is cut to 10000, so from 10 the last frame is 10 + 10000 - 1 = 10009,
    // where a backward loop begins. A start of INT_MIN is raised to -1000000000, and with a count
    // of 0 the last frame is one below it, -1000000001, which then stays.
    const struct {
        int start;
        int count;
        const char* type;
        std::vector<int> frames; // the first frame, then three advances
        bool reported;
    } cases[] = {
        {10, INT_MAX, "backwardLoop", {10009, 10008, 10007, 10006}, true},
        {10, INT_MAX, "forwardLoop", {10, 11, 12, 13}, true},
        {INT_MAX, 2, "forwardLoop", {1000000000, 1000000001, 1000000000, 1000000001}, true},
        {INT_MIN, 2, "backwardLoop", {-999999999, -1000000000, -999999999, -1000000000}, true},
        {INT_MIN, 0, "backwardLoop", {-1000000001, -1000000001, -1000000001, -1000000001}, true},
        {0, 4, "pingPong", {0, 1, 2, 3}, false},
    };
    for (const auto& c : cases) {
        auto fire = std::make_unique<CAnimatedObject>("fire");
        // Only Init is captured, since the message about a changed range is expected from there.
        // The last case lies within bounds and must print nothing.
        testing::internal::CaptureStdout();
        fire->Init("images/fire.png", c.count, 0.1f, c.type, c.start);
        const std::string printed = testing::internal::GetCapturedStdout();
        EXPECT_EQ(printed.find("Animation images/fire.png: ") != std::string::npos, c.reported) << printed;
        fire->Play();
        std::vector<int> seen{fire->GetCurrentFrame()};
        engine->frameDelta = 0.1001;
        for (int i = 0; i < 3; ++i) {
            fire->Update();
            seen.push_back(fire->GetCurrentFrame());
        }
        EXPECT_EQ(seen, c.frames) << c.start << " + " << c.count << " " << c.type;
    }
}

// The keys cover the reading rules: a missing scale, a scale that is not a number, an angle in
// radians and an alpha from 0 to 1. The part "shadow" has neither keys nor an order.
const char* kClip = R"(<clips>
  <walk time="1.0" modifier="x">
    <part name="body" texture="images/fire/0.png" centerX="4" centerY="8" order="2">
      <key time="0" x="0" y="0" angle="0" alpha="1"/>
      <key time="1" x="100" y="-50" scaleX="2" angle="1.5707964" alpha="0.5"/>
      <movingPart name="arm" texture="images/fire/1.png" order="1">
        <key time="0" x="5" y="5" scaleY="abc"/>
      </movingPart>
    </part>
    <part name="shadow" texture="images/fire/2.png"/>
  </walk>
  <run time="2"/>
</clips>)";

class ClipTest : public Animation {
protected:
    CClip& Load(int type)
    {
        // The document dies when this function returns, so the clip must have copied all it needs
        // from the nodes by then.
        pugi::xml_document document;
        document.load_string(kClip);
        auto* clip = new CClip("clip");
        clip->LoadFromNode(document.document_element(), "");
        clip->SetAnimType(type);
        engine->scenes.Root().AddChild(clip);
        return *clip;
    }
};

TEST_F(ClipTest, PartsKeyframesAndDefaults)
{
    CClip& clip = Load(Xal::ForwardLoop);
    EXPECT_FLOAT_EQ(clip.GetDuration(), 1.0f);
    // Parts keeps the order of the file and counts direct parts only; "arm" is found under "body".
    // The children of the clip are sorted by layer instead.
    ASSERT_EQ(clip.Parts().size(), 2u);
    CClip* body = clip.Parts()[0];
    EXPECT_EQ(body->GetId(), "body");
    EXPECT_EQ(body->GetLayer(), 2);
    ASSERT_EQ(body->Keyframes().size(), 2u);
    EXPECT_FLOAT_EQ(body->Keyframes()[0].scale.x, 1.0f);   // scaleX absent keeps 1
    EXPECT_FLOAT_EQ(body->Keyframes()[1].rotation, 90.0f); // radians in the file
    EXPECT_FLOAT_EQ(body->Keyframes()[1].alpha, 127.5f);
    ASSERT_EQ(body->Parts().size(), 1u);
    EXPECT_FLOAT_EQ(body->Parts()[0]->Keyframes()[0].scale.y, 0.0f); // present but not a number
    EXPECT_EQ(body->Image()->GetHotSpot(), Xal::HS_CUSTOM);
    // Shadow first: layer 0 sorts before the body's 2.
    EXPECT_EQ(clip.ChildAt(0)->GetId(), "shadow");
}

TEST_F(ClipTest, FixedStepsInterpolateThePose)
{
    CClip& clip = Load(Xal::ForwardOnce);
    CClip* body = clip.Parts()[0];
    clip.Play(true);
    engine->frameDelta = 0.5;
    clip.Update(); // 15 steps of 1/30 s
    EXPECT_NEAR(clip.GetCurrentTime(), 0.5f, 1e-4);
    // Halfway between the keys at 0 and 1 every value is the mean of the two: x 50, y -25, scale
    // 1.5, angle 45. Alpha is 0.75 * 255 = 191.25, cut to 191, and the part's picture must receive
    // it too.
    EXPECT_NEAR(body->GetPosition().x, 50.0f, 0.01);
    EXPECT_NEAR(body->GetPosition().y, -25.0f, 0.01);
    EXPECT_NEAR(body->GetScale().x, 1.5f, 1e-3);
    EXPECT_NEAR(body->GetRotation(), 45.0f, 0.01);
    EXPECT_EQ(body->GetColor().A(), 191);
    EXPECT_EQ(body->Image()->GetColor().A(), 191);
    bool stopped = false;
    clip.SetOnStop([&] { stopped = true; });
    // This update brings the time to about 1.0 and the next one surely passes the end, where the
    // time is held at exactly the duration.
    clip.Update();
    clip.Update();
    EXPECT_TRUE(stopped);
    EXPECT_TRUE(clip.IsStopped());
    EXPECT_FLOAT_EQ(clip.GetCurrentTime(), 1.0f);
}

TEST_F(ClipTest, BackwardLoopDoesNotMoveAndPingPongTurnsAround)
{
    CClip& still = Load(Xal::BackwardLoop);
    still.Play(true);
    engine->frameDelta = 0.3;
    still.Update();
    // Playback of this type stands at the end of the clip, 1.0, and an update leaves it there.
    EXPECT_FLOAT_EQ(still.GetCurrentTime(), 1.0f);

    CClip& bounce = Load(Xal::PingPong);
    bounce.Play(true);
    for (int i = 0; i < 4; ++i) {
        engine->frameDelta = 0.3;
        bounce.Update();
    }
    // Four updates make 1.2 s: 1.0 forward, then 0.2 back, which gives 0.8. The tolerance is wider
    // than one step of 1/30 s, so a step more or less at the turn does not matter.
    EXPECT_NEAR(bounce.GetCurrentTime(), 0.8f, 0.05f);
}

TEST_F(ClipTest, BrokenClipFilesLoadNothingAndNeverCrash)
{
    // In turn: no root element, no clip, a time that is not a number with a nameless nested part,
    // and a duration of zero. Getting through load, play and update is the whole check.
    for (const char* text : {"", "<clips/>", "<clips><a time='x'><p><movingPart/></p></a></clips>",
                             "<clips><a time='0'><p><k time='0'/></p></a></clips>"}) {
        pugi::xml_document document;
        document.load_string(text);
        CClip clip("clip");
        clip.LoadFromNode(document.document_element(), "");
        clip.Play(true);
        engine->frameDelta = 0.04;
        clip.Update();
        SUCCEED() << text;
    }
}

} // namespace
