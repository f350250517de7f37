/*
 * Plays the crystal minigame as a scene and watches how the picture lags behind the rules. Press
 * changes the steps and LitCrystals at once, while the turn, the fading of the lights and the
 * closing of the window take time, which RunFor supplies in frames of 16 ms. The tests therefore
 * read the state right after a click and the colours after a measured wait.
 */
#include "Engine/scene/GraphicsObject.h"
#include "Game/minigames/star/Crystal.h"
#include "Game/minigames/star/SceneStar.h"
#include "tests/unit/minigames/MinigameTestSupport.h"

#include <gtest/gtest.h>

namespace {

using star::CSceneStar;

// Crystal 0 glows from the start; its ray lights crystal 1 at step 1 only. Crystal 2 is
// lit by 1 at step 0 and lights 3 at its step 1; crystal 1 has two steps, crystal 2 three.
constexpr const char* kBoard = R"(<crystals>
  <object x="312" y="384" is_first="1"><ray type="1"><step angle="90" activated="-1"/><step angle="0" activated="1"/></ray></object>
  <object x="512" y="384"><ray type="1"><step angle="0" activated="2"/><step angle="90" activated="-1"/></ray></object>
  <object x="712" y="384"><ray type="1"><step angle="0" activated="-1"/><step angle="90" activated="3"/><step angle="180" activated="-1"/></ray></object>
  <object x="712" y="584"/>
</crystals>)";

// The opacity sits in the top byte of the colour: 0 is unseen, 255 is fully shown.
uint32_t Alpha(const Xal::CBaseObject* object) { return object->GetColor().argb >> 24; }

struct StarSceneTest : testing::Test, testsupport::MinigameFixture {
    StarSceneTest()
    {
        WriteText("xml/minigames/star/config.xml", kBoard);
        game = Open<CSceneStar>(1);
    }
    CSceneStar* game = nullptr;
};

TEST_F(StarSceneTest, ANewLightFadesInOnlyAfterTheTurnAndLightPassesOn)
{
    EXPECT_EQ(game->LitCrystals(), (std::vector<bool>{true, false, false, false}));
    game->Press(0);
    EXPECT_EQ(game->LitCrystals(), (std::vector<bool>{true, true, true, false})) << "0 lights 1, which lights 2";
    // 30 frames, 0.48 s, end just short of the 0.5 s delay; the 20 after them reach 0.8 s, past
    // the 0.75 s at which the fade is done.
    RunFor(0.48f);
    EXPECT_EQ(Alpha(game->Crystal(1)->Light()), 0u) << "the light waits for the turn";
    RunFor(0.32f);
    EXPECT_EQ(Alpha(game->Crystal(1)->Light()), 255u) << "0.5 s delay and a 0.25 s fade";
    EXPECT_EQ(Alpha(game->Ray(1, 0)), 255u) << "its ray glows with it";
}

TEST_F(StarSceneTest, ClicksDuringTheTurnAreIgnoredAndTwoStepsComeBackToTheFirst)
{
    game->Press(1);
    game->Press(1);
    EXPECT_EQ(game->State()[1], 1) << "the second click came during the 0.5 s turn";
    RunFor(0.56f);
    EXPECT_FALSE(game->IsBusy());
    game->Press(1);
    EXPECT_EQ(game->State()[1], 0) << "a crystal of two steps is back at step 0";
    EXPECT_EQ(game->LitCrystals(), (std::vector<bool>{true, false, false, false})) << "a dark crystal turns but lights nothing";
}

TEST_F(StarSceneTest, CuttingTheLightDarkensTheCrystalsAtOnceButNeverTheFirst)
{
    game->Press(0);
    RunFor(0.8f);
    game->Press(0);
    EXPECT_EQ(game->LitCrystals(), (std::vector<bool>{true, false, false, false}));
    // 17 frames, about 0.27 s, are longer than the 0.25 s fade but shorter than the 0.5 s delay,
    // so a light that waited first would still be seen.
    RunFor(0.27f);
    EXPECT_EQ(Alpha(game->Crystal(1)->Light()), 0u) << "going dark does not wait";
    EXPECT_EQ(Alpha(game->Crystal(2)->Light()), 0u) << "nor does a crystal lit only through it";
    EXPECT_EQ(Alpha(game->Crystal(0)->Light()), 255u) << "the first crystal never goes dark";
}

TEST_F(StarSceneTest, TheWinFlashesTheRaysThenClosesTheWindow)
{
    game->Press(0);
    RunFor(0.56f);
    // Takes crystal 2, lit through 1, to its step 1, where it lights crystal 3, the last dark one.
    game->Press(2);
    RunFor(0.56f);
    EXPECT_EQ(game->LitCrystals(), (std::vector<bool>{true, true, true, true}));
    EXPECT_TRUE(game->IsBusy()) << "solved: input stays off";
    // The flash takes 1 + 0.2 + 0.2 + 0.2 + 0.1 + 0.1 + 0.3 + 0.8 s, the lighting (no clip
    // here) nothing, then 2.5 s pass; each step of the queue ends on a whole frame.
    RunFor(5.35f);
    EXPECT_EQ(closed, 0);
    // Read before the next run, while the window is still open.
    EXPECT_EQ(Alpha(game->GetChild("rays_container", false)), 0u) << "the rays have flashed and faded";
    // The two waits hold the close between them: about 5.90 s after the winning click the window
    // is still open, at about 6.26 s it has closed once.
    RunFor(0.35f);
    EXPECT_EQ(closed, 1);
}

} // namespace
