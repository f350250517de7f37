// The tutorial window over a real level: steps from its screen file, the click area that
// lets the game take clicks, the links between steps, and the way out of every step.
#include "Game/level/objects/ResourceCount.h"
#include "Game/level/orders/GameInventory.h"
#include "Game/level/orders/GameResourcesManager.h"
#include "Game/meta/tutorial/TutorialWindow.h"
#include "tests/unit/level/LevelTestSupport.h"

#include <algorithm>

namespace {

using velkar::CTutorialWindow;

// Step 1 lets clicks through a 100 x 100 area at (200, 0) and leads to 2; 2 continues on any
// click and ends; 4 links to itself, 5 to a step that does not exist; 6 has its area off the
// screen; 7 has neither a way forward nor a close button.
constexpr const char* kSteps = R"(<screen id="window_tutorial">
  <object type="container" id="1">
    <object type="label" id="label" text="one"/>
    <object type="image" id="arrow" width="10" height="10" angle="90"/>
    <object type="container" id="skip_click_container" x="200" y="0" width="100" height="100"/>
    <object type="container" id="next_step"><object type="container" id="next_2"/></object>
    <object type="button" id="close" x="-300" y="-300" width="40" height="40"/>
  </object>
  <object type="container" id="2">
    <object type="container" id="click_to_continue"/>
    <object type="button" id="close" x="-300" y="-300" width="40" height="40"/>
  </object>
  <object type="container" id="4">
    <object type="container" id="click_to_continue"/>
    <object type="container" id="next_step"><object type="container" id="next_4"/></object>
    <object type="button" id="close" width="40" height="40"/>
  </object>
  <object type="container" id="5">
    <object type="container" id="click_to_continue"/>
    <object type="container" id="next_step"><object type="container" id="next_9"/></object>
    <object type="button" id="close" width="40" height="40"/>
  </object>
  <object type="container" id="6">
    <object type="container" id="skip_click_container" x="3000" y="0" width="100" height="100"/>
    <object type="button" id="close" width="40" height="40"/>
  </object>
  <object type="container" id="7"/>
  <object type="container" id="3"><object type="button" id="close" width="40" height="40"/></object>
</screen>)";

// Writes the steps above as the tutorial's screen file, asks for one of them from a level's
// startup script, and sends clicks straight to the tutorial window.
class TutorialWindowTest : public testing::Test, protected testsupport::LevelFixture {
protected:
    // Loads a level whose startup script asks for the step; what was printed.
    std::string Start(int step, bool clickStart = true, int level = 8)
    {
        // Written before the level loads, because the startup script asks for its step during the
        // load.
        WriteText(CTutorialWindow::kScreen, kSteps);
        std::string roads = testsupport::kLineRoads;
        const std::string empty = "startup=\"\"";
        // The first empty startup attribute of the road level takes the script; replace throws if
        // there is none. Step 1 gives the call ShowTutorial(1) after the wood task.
        roads.replace(roads.find(empty), empty.size(),
                      "startup=\"g_GameTasks:AddTask(E_TASK_WOOD, 5)&#10;g_Tutorial:ShowTutorial(" +
                          std::to_string(step) + ")\"");
        WriteLevel(level, roads);
        const std::string out = Load(level);
        // A step asked for at load appears only once the level has started, so the start is
        // clicked and a second is given for the step to show. Tests that look at the time before
        // that pass false.
        if (clickStart) {
            ClickCatcher();
            Seconds(1.0f);
        }
        return out;
    }
    // The scene hands out the tutorial by a more general type; the cast gives the tests the
    // window's own methods. A level must be loaded first.
    CTutorialWindow& Tutorial() { return *dynamic_cast<CTutorialWindow*>(scene->GetTutorial()); }
    bool Shows(int step)
    {
        const Xal::CBaseObject* container = Tutorial().StepContainer();
        // Both the window and the step's container must be visible, since a finished step hides
        // its container before the window goes. The container is null while no step has been set
        // up, and its id is the step number as text.
        return Tutorial().IsVisible() && container && container->IsVisible() && container->GetId() == std::to_string(step);
    }
    // A press and release at the point on the window; the release's result.
    int ClickAt(float x, float y)
    {
        // The pointer has to be in place before the calls below, which carry no coordinates of
        // their own; the move comes first, as it would with a real mouse.
        engine->input.mouse = Xal::Vector(x, y, 0);
        Tutorial().OnMouseMove();
        Tutorial().OnMouseDown(0);
        return Tutorial().OnMouseUp(0);
    }
    void Seconds(float seconds)
    {
        // Frames of 20 ms, so 1 s is 50 frames and animations advance as they would in play.
        for (int ms = 0; ms < int(seconds * 1000.0f); ms += 20) Frame(20);
    }
};

TEST_F(TutorialWindowTest, AStepAskedForAtLoadWaitsForTheStartAndHoldsTheLevel)
{
    Start(1, false);
    EXPECT_FALSE(Tutorial().IsVisible());
    // The step counts as shown from the moment it is asked for, although the window is still
    // hidden.
    EXPECT_TRUE(Tutorial().WasShown(1));
    ClickCatcher();
    Seconds(1.0f);
    EXPECT_TRUE(Shows(1));
    EXPECT_TRUE(Tutorial().HoldsLevel());
    // The same answer must come through the hints that the scene gives out, not only from the
    // window itself.
    EXPECT_TRUE(scene->TutorialHints()->HoldsLevel());
}

// One row of the click area test. NotHandled means that the window lets the click go on to the
// game, Handled that it keeps it.
struct SAreaClick {
    const char* name;
    float x, y;
    int result;     // what the window answers the release
    int shownAfter; // the step shown after it, 0 for none
};

class ClickAreaTest : public TutorialWindowTest, public testing::WithParamInterface<SAreaClick> {};

TEST_P(ClickAreaTest, PassesClicksThroughOnlyInsideTheAreaAndMovesOnWithThem)
{
    Start(1);
    ASSERT_TRUE(Shows(1));
    const SAreaClick& c = GetParam();
    // The result and the step are checked with no frame between, so the move to the next step
    // happens within the release.
    EXPECT_EQ(ClickAt(c.x, c.y), c.result);
    if (c.shownAfter) {
        EXPECT_TRUE(Shows(c.shownAfter));
    } else {
        EXPECT_FALSE(Tutorial().StepContainer()->IsVisible());
    }
}

// The area is centred on its position, so (200, 0) with a size of 100 covers x from 150 to 250 and
// y from -50 to 50. The point (245, 45) is 5 inside both edges and 255 is 5 outside. Inside, the
// click passes and step 2 follows; outside, it is kept and step 1 stays.
INSTANTIATE_TEST_SUITE_P(Table, ClickAreaTest,
                         testing::Values(SAreaClick{"Inside", 200, 0, Xal::InputResult::NotHandled, 2},
                                         SAreaClick{"InsideNearItsEdge", 245, 45, Xal::InputResult::NotHandled, 2},
                                         SAreaClick{"JustOutside", 255, 0, Xal::InputResult::Handled, 1},
                                         SAreaClick{"FarAway", -100, 100, Xal::InputResult::Handled, 1}),
                         [](const testing::TestParamInfo<SAreaClick>& info) { return std::string(info.param.name); });

// One row of the link test. A next of 0 means that the chain ends and the window must close and
// let the level go.
struct SLink {
    const char* name;
    int step;
    const char* said; // at load, "" for nothing
    int next;
};

class StepLinkTest : public TutorialWindowTest, public testing::WithParamInterface<SLink> {};

TEST_P(StepLinkTest, AClickToContinueFollowsTheLinkOrEndsTheChain)
{
    const SLink& c = GetParam();
    const std::string out = Start(c.step);
    if (*c.said) {
        EXPECT_NE(out.find(c.said), std::string::npos) << out;
    }
    ASSERT_TRUE(Shows(c.step));
    // The point misses the close button of every step used here, so it counts as a click on the
    // window in general. The window keeps it, unlike a click inside a click area.
    EXPECT_EQ(ClickAt(-100, 100), Xal::InputResult::Handled);
    if (c.next) {
        EXPECT_TRUE(Shows(c.next));
    } else {
        // The window needs a moment to disappear after its last step.
        Seconds(0.5f);
        EXPECT_FALSE(Tutorial().IsVisible());
        EXPECT_FALSE(Tutorial().HoldsLevel());
    }
}

// A link that can't be followed is reported and then treated as the end of the chain, so one click
// still gets the player out. Step 6 has no text to look for here because its report comes when the
// step is shown, after the load; the next test checks it.
INSTANTIATE_TEST_SUITE_P(
    Table, StepLinkTest,
    testing::Values(SLink{"NoLink", 2, "", 0}, SLink{"ToItself", 4, "step 4 links to itself", 0},
                    SLink{"ToAMissingStep", 5, "step 5 links to step 9, which does not exist", 0},
                    SLink{"AreaOffTheScreen", 6, "", 0}, SLink{"NoWayForwardNorClose", 7, "step 7 has no \"close\"", 0}),
    [](const testing::TestParamInfo<SLink>& info) { return std::string(info.param.name); });

TEST_F(TutorialWindowTest, AStepWhoseAreaLiesOffTheScreenSaysSoAndMovesOnWithAnyClick)
{
    Start(6, false);
    // Start has already taken the output of the load. The report comes when the step appears, so
    // this capture has to surround the click that starts the level.
    testing::internal::CaptureStdout();
    ClickCatcher();
    Seconds(1.0f);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("step 6's click area lies off the screen"), std::string::npos) << out;
}

TEST_F(TutorialWindowTest, AMissingStepShowsNothingAndSaysSo)
{
    // The screen file has no container 9, so there is nothing to show and the level must not be
    // held waiting for it.
    const std::string out = Start(9);
    EXPECT_NE(out.find("has no step 9"), std::string::npos) << out;
    EXPECT_FALSE(Tutorial().IsVisible());
    EXPECT_FALSE(Tutorial().HoldsLevel());
}

TEST_F(TutorialWindowTest, AfterCloseAndConfirmNoLaterStepShows)
{
    Start(1);
    Xal::CBaseObject* close = Tutorial().StepContainer()->GetChild("close", true);
    // The close button alone doesn't skip anything: it brings up the "Skip" question, and the
    // tutorial ends when that child reports its confirmation.
    Tutorial().DispatchEvent(Xal::Event(Xal::Event::MouseUp), close);
    Xal::CBaseObject* confirm = Tutorial().GetChild("Skip", false);
    ASSERT_NE(confirm, nullptr);
    Tutorial().DispatchEvent(Xal::Event(Xal::Event::WindowConfirmed), confirm);
    EXPECT_TRUE(Tutorial().IsSkipped());
    Seconds(0.5f);
    EXPECT_FALSE(Tutorial().IsVisible());
    // Step 2 exists and could be shown, so only the skip can keep it away.
    Tutorial().ShowTutorial(2);
    EXPECT_FALSE(Shows(2));
    EXPECT_FALSE(Tutorial().HoldsLevel());
}

// Level 2 keeps its craft button disabled until the crafting lesson reaches step 5, or the
// player skips the tutorial.
TEST_F(TutorialWindowTest, OnLevelTwoTheCraftButtonWaitsForStepFiveOrASkip)
{
    Start(3, true, 2);
    Xal::CBaseObject* craft = scene->GetChild("craft", true);
    ASSERT_TRUE(Shows(3));
    // Step 3 is showing and step 5 has not been reached, so the button is still held back.
    EXPECT_TRUE(craft->IsDisabled());
    Tutorial().DispatchEvent(Xal::Event(Xal::Event::MouseUp), Tutorial().StepContainer()->GetChild("close", true));
    // The question must already be a child when the close event returns, since it is looked up
    // with no frame between. The button is freed in the same way, within the confirmation.
    Tutorial().DispatchEvent(Xal::Event(Xal::Event::WindowConfirmed), Tutorial().GetChild("Skip", false));
    EXPECT_FALSE(craft->IsDisabled());
}

// On level 2 the crafting lesson (step 5) comes once six flax and two wood are at hand,
// whichever of the two arrives last.
TEST_F(TutorialWindowTest, OnLevelTwoTheCraftLessonComesOnceFlaxAndWoodAreAtHand)
{
    // Step 9 doesn't exist, so the level starts with no step showing that could be in the way of
    // the lesson.
    Start(9, true, 2);
    // The wood is complete at once and the flax arrives as 5 and then 1. Neither the wood alone
    // nor 5 flax may bring the lesson; the sixth flax does.
    scene->GetResources()->Add(velkar::kWood, 2);
    Seconds(0.2f);
    EXPECT_FALSE(Shows(5));
    scene->Inventory()->AddItem("game_resource_flax", 5);
    Seconds(0.2f);
    EXPECT_FALSE(Shows(5));
    scene->Inventory()->AddItem("game_resource_flax", 1);
    Seconds(0.5f);
    EXPECT_TRUE(Shows(5));
}

TEST_F(TutorialWindowTest, TheArrowBouncesAlongItsAngleAndComesBackWhenTheStepEnds)
{
    Start(1);
    Xal::CBaseObject* arrow = Tutorial().StepContainer()->GetChild("arrow", true);
    // The limits start far outside the screen, the wrong way round, so the first position read
    // sets all four.
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
    // 60 frames of 20 ms are 1.2 s, meant to take in the arrow's full swing both ways.
    for (int i = 0; i < 60; ++i) {
        Frame(20);
        const Xal::Vector p = arrow->GetPosition();
        minX = std::min(minX, p.x), maxX = std::max(maxX, p.x), minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    }
    // Positions are read only once a frame, so the very ends of the swing can be missed; the
    // tolerance of 2 allows for that.
    EXPECT_NEAR(maxX - minX, CTutorialWindow::kArrowReach, 2.0f) << "90 degrees points right";
    EXPECT_NEAR(maxY - minY, 0.0f, 0.01f);
    // A click inside step 1's area ends the step. The arrow is still read afterwards, so the
    // step's objects must stay alive when it is over.
    ClickAt(200, 0);
    // The lowest x is the resting place: the arrow swings out to the right from it and never to
    // the left.
    EXPECT_NEAR(arrow->GetPosition().x, minX, 0.01f) << "back where it started";
}

} // namespace
