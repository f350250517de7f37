/*
 * Plays the balloon minigame frame by frame from files written on the spot. The fixture writes the
 * screen, the outline and the arrows, opens the scene, and the tests then step 16 ms frames until
 * the balloon reaches a state. A balloon left alone goes from Rising to FlyingAway and closes the
 * game once; a hit sends it through Falling, Collapsing and Reinflating back to Rising. The last
 * test needs no scene: it hands XML straight to the arrow reader.
 */
#include "Game/minigames/aerostat/Aerostat.h"
#include "Game/minigames/aerostat/Arrow.h"
#include "Game/minigames/aerostat/ArrowData.h"
#include "Game/minigames/aerostat/SceneAerostat.h"
#include "tests/unit/minigames/MinigameTestSupport.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

namespace {

using aerostat::CAerostat;
using aerostat::CSceneAerostat;

// One arrow flying right at the balloon's height (it starts at y = 200, x = 0).
std::string Arrow(float x, float speed, float delay, float life, float maxX = 1024.0f, float y = 584.0f)
{
    // File positions count from the top left corner, window positions from the centre: x = 412
    // becomes 412 - 512 = -100 and y = 584 becomes 584 - 384 = 200.
    return "<object image=\"images/arrow.png\" light=\"images/arrow_light.png\" x=\"" + std::to_string(x) + "\" y=\"" +
           std::to_string(y) + "\" delay=\"" + std::to_string(delay) + "\" speed=\"" + std::to_string(speed) +
           "\" maxX=\"" + std::to_string(maxX) + "\" life_time=\"" + std::to_string(life) +
           "\" shadow_offset_x=\"4\" shadow_offset_y=\"8\"/>";
}

// Call OpenWith before anything else in a test, as game is null until then and RunUntil reads it.
struct AerostatTest : testing::Test, testsupport::MinigameFixture {
    CSceneAerostat* OpenWith(const std::string& arrows)
    {
        // The files must be in place before Open, because the scene reads them while it opens.
        WriteText(CSceneAerostat::kScreen, R"(<object type="container"><object type="container" id="arrows_shadow_container"/>
            <object type="container" id="aerostat_shadow"/><object type="container" id="aerostat_container"/>
            <object type="container" id="arrows_container"/></object>)");
        // A square 100 units wide round the balloon's centre.
        WriteText(CSceneAerostat::kOutline, R"(<aerostat><outline><point x="-50" y="-50"/><point x="50" y="-50"/>
            <point x="50" y="50"/><point x="-50" y="50"/></outline></aerostat>)");
        WriteText(CSceneAerostat::kArrows, "<arrows>" + arrows + "</arrows>");
        WriteImage("images/arrow.png", 120, 24);
        WriteImage("images/arrow_light.png", 120, 24);
        game = Open<CSceneAerostat>();
        return game;
    }
    // Frames until the balloon is in state, at most seconds; the time it took.
    float RunUntil(CAerostat::EState state, float seconds)
    {
        // The state is checked before each frame, so a balloon already in it costs no time.
        // Running out of time is not reported, so a caller that depends on the state has to check
        // it afterwards.
        float spent = 0.0f;
        while (game->Balloon()->State() != state && spent < seconds) {
            Frame(16);
            spent += 0.016f;
        }
        return spent;
    }
    CSceneAerostat* game = nullptr;
};

// With no arrows nothing can interrupt the climb, so its speed and length can be checked against
// the formula for steady acceleration.
TEST_F(AerostatTest, RisesFromEightUnitsASecondFasterAndFasterAndFliesAwayOnce)
{
    OpenWith("");
    RunUntil(CAerostat::Rising, 2.0f);
    const float y = game->Balloon()->GetPosition().y;
    RunFor(1.0f);
    // Up is towards smaller y. The first second covers 8 units plus half of the 0.45 gained,
    // 0.225.
    EXPECT_NEAR(y - game->Balloon()->GetPosition().y, 8.0f + 0.225f, 0.15f);
    // The second already run above is added back. Solving 8t + 0.225t² = 450 gives t = (-8 + √469)
    // / 0.45, about 30.35 s.
    const float climb = RunUntil(CAerostat::FlyingAway, 60.0f) + 1.0f;
    // 450 units at 8 units a second gaining 0.45 each second.
    EXPECT_NEAR(climb, 30.35f, 0.3f);
    EXPECT_EQ(closed, 0) << "it is still flying away";
    RunFor(3.1f);
    EXPECT_EQ(closed, 1);
    EXPECT_NEAR(game->Balloon()->GetPosition().y, CAerostat::kAwayY, 1.0f);
    RunFor(1.0f);
    EXPECT_EQ(closed, 1) << "the callback runs once";
}

// The same arrow is played twice, once knocked back one frame before it would hit and once left
// alone. The second pass proves that the arrow really would have hit.
TEST_F(AerostatTest, AnArrowKnockedBackAtTheLastMomentLeavesTheBalloonWholeAndFliesAgain)
{
    for (const bool knock : {true, false}) {
        // Names the pass in a failure message, since both run the same lines.
        SCOPED_TRACE(knock ? "knocked" : "left alone");
        // Its tip starts 60 units left of the outline and flies 300 units a second.
        OpenWith(Arrow(512.0f - 50.0f - 60.0f - 57.0f, 300.0f, 0.5f, 5.0f));
        // The file x is 512 - 167 = 345, which is -167 in the window. The tip is 57 further right,
        // at -110, so it has 60 units to go to the outline's left side at -50.
        RunUntil(CAerostat::Rising, 2.0f);
        aerostat::CArrow* arrow = game->Arrows().front();
        while (arrow->Tip().x + 300.0f * 0.016f < -50.0f) Frame(16);
        // The loop stops when one more step of 4.8 units would bring the tip to -50, so it must
        // still be outside here.
        ASSERT_EQ(game->Balloon()->State(), CAerostat::Rising) << "one frame before the tip would be inside";
        if (knock) {
            EXPECT_TRUE(arrow->Knock());
        }
        // Two frames carry an untouched arrow 9.6 units, enough to put its tip inside from
        // wherever the loop stopped.
        Frame(16);
        Frame(16);
        EXPECT_EQ(game->Balloon()->State(), knock ? CAerostat::Rising : CAerostat::Falling);
        if (!knock) break;
        EXPECT_FALSE(arrow->IsActive()) << "on its way back";
        // 0.2 s of this goes on the way back. In what remains the arrow flies some 25 units from
        // -167, which keeps it left of -130; the 0.5 s delay is not waited for again.
        RunFor(0.25f);
        EXPECT_TRUE(arrow->IsFlying()) << "back at its place after 0.2 s and off again at once";
        EXPECT_LT(arrow->GetPosition().x, -130.0f) << "it starts again from its place (x = -167)";
        // Closes this game before the second pass opens another in the same fixture.
        game->SkipMinigame();
        Frame(16);
    }
}

// Hit is called directly at the balloon's own position, so the result does not depend on where an
// arrow happens to be in these states.
TEST_F(AerostatTest, AHitWhileTheBalloonFallsOrCollapsesChangesNothing)
{
    // Already inside the outline when it starts flying; its life ends soon after.
    OpenWith(Arrow(412.0f, 400.0f, 0.5f, 0.3f, 512.0f));
    // The arrow starts at 412 - 512 = -100 with its tip 57 further on, at -43, inside the outline
    // from the first moment.
    RunUntil(CAerostat::Falling, 2.0f);
    ASSERT_EQ(game->Balloon()->State(), CAerostat::Falling);
    game->Balloon()->Hit(game->Balloon()->GetPosition());
    EXPECT_EQ(game->Balloon()->State(), CAerostat::Falling);
    RunUntil(CAerostat::Collapsing, 5.0f);
    ASSERT_EQ(game->Balloon()->State(), CAerostat::Collapsing);
    EXPECT_FLOAT_EQ(game->Balloon()->GetPosition().y, CAerostat::kStartY) << "it fell back to the ground";
    game->Balloon()->Hit(game->Balloon()->GetPosition());
    EXPECT_EQ(game->Balloon()->State(), CAerostat::Collapsing);
    // The arrow's life has run out by now, so only the restore after the loss can make it active
    // again.
    RunUntil(CAerostat::Reinflating, 2.0f);
    EXPECT_TRUE(game->Arrows().front()->IsActive()) << "every arrow is restored after the loss";
    RunUntil(CAerostat::Rising, 2.0f);
    EXPECT_EQ(game->Balloon()->State(), CAerostat::Rising);
}

// At y = 100 the arrow flies at -284 in the window, far above the balloon's start at 200. Its path
// ends at maxX = 612, which is x = 100.
TEST_F(AerostatTest, AnArrowWhoseLifeRunsOutGoesHomeAndWaitsButOneAtItsEndStaysDangerous)
{
    // High above the balloon: it never hits. It stops at x = 100 after 0.5 s.
    OpenWith(Arrow(412.0f, 200.0f, 0.0f, 1.5f, 612.0f, 100.0f));
    aerostat::CArrow* arrow = game->Arrows().front();
    RunFor(1.0f);
    EXPECT_FLOAT_EQ(arrow->GetPosition().x, 100.0f) << "held at maxX";
    EXPECT_TRUE(arrow->IsFlying());
    // 1.6 s have now passed, just over the life of 1.5 s.
    RunFor(0.6f);
    EXPECT_FALSE(arrow->IsActive()) << "its life is over";
    RunFor(1.1f);
    EXPECT_FLOAT_EQ(arrow->GetPosition().x, -100.0f) << "home over 1 s";
    // With a delay of 0 the arrow would leave at once if it could start again by itself, so three
    // quiet seconds show that it waits.
    RunFor(3.0f);
    EXPECT_FALSE(arrow->IsActive()) << "it waits for the balloon's next loss";
    EXPECT_FLOAT_EQ(arrow->GetPosition().x, -100.0f);
}

// A rejected arrow must both be absent from the result and be named in the output; an accepted one
// must do neither. A negative speed is allowed, while zero, huge or unreadable speeds are not.
TEST(AerostatArrows, ArrowsThatCannotFlyFairlyAreLeftOutWithAMessage)
{
    struct Case {
        const char* attributes;
        bool kept;
    };
    // NaN compares false with every number, so a check that only asks whether speed is too small
    // or too large would let it through. The last case has no speed at all.
    const Case cases[] = {
        {R"(speed="150" delay="2" life_time="6")", true},  {R"(speed="-150" delay="0" life_time="6")", true},
        {R"(speed="0" delay="2" life_time="6")", false},   {R"(speed="100000" delay="2" life_time="6")", false},
        {R"(speed="nan" delay="2" life_time="6")", false}, {R"(speed="150" delay="-1" life_time="6")", false},
        {R"(speed="150" delay="2" life_time="0")", false}, {R"(speed="150" delay="2" life_time="100000")", false},
        {R"(delay="2" life_time="6")", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.attributes);
        pugi::xml_document document;
        ASSERT_TRUE(document.load_string((std::string("<arrows><object x=\"0\" y=\"0\" ") + c.attributes + "/></arrows>").c_str()));
        // Only the reading is captured, and the capture ends before the checks so that their own
        // messages still reach the console.
        testing::internal::CaptureStdout();
        const auto arrows = aerostat::ReadArrows(document.document_element(), "arrows.xml");
        const std::string printed = testing::internal::GetCapturedStdout();
        EXPECT_EQ(arrows.size(), c.kept ? 1u : 0u);
        EXPECT_EQ(printed.find("it is left out") != std::string::npos, !c.kept) << printed;
    }
}

} // namespace
