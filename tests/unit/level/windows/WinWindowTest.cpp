/*
 * Checks the window shown after a won level: its star rating, the star animation, what is stored
 * in the profile and where its buttons lead. A test starts a level with a chosen time left, calls
 * ShowWinWindow on the scene and reads the result from the window and the profile. Window()
 * searches the fixture's current scene, so that member has to follow whenever a button opens
 * another level.
 */
#include "Game/level/windows/WinWindow.h"

#include "tests/unit/level/windows/LevelWindowsSupport.h"

namespace {

using velkar::CWinWindow;

class WinWindowTest : public testing::Test, protected windowstest::WindowsFixture {
protected:
    CWinWindow* Window() const { return dynamic_cast<CWinWindow*>(scene->GetChild(CWinWindow::kName, false)); }
};

struct SRatingCase {
    int level;
    float left;
    bool slider;
    int stars;
};

TEST_F(WinWindowTest, RatesFromTheTimeLeftAndKeepsTheResultInTheProfile)
{
    // Level 7 gives three stars from 60 s, two from 30 s and one below that, with 59.9 and 29.9
    // probing just under each limit. Level 1 with no time left and a level whose time slider is
    // hidden both give three.
    const SRatingCase cases[] = {
        {1, 0.0f, true, 3},  {7, 60.0f, true, 3}, {7, 59.9f, true, 2},  {7, 30.0f, true, 2},
        {7, 29.9f, true, 1}, {7, 0.0f, true, 1},  {7, 0.0f, false, 3}, {7, 150.0f, true, 3},
    };
    for (const SRatingCase& c : cases) {
        // Stored stars are not lowered by a worse result, so without this reset the two stars for
        // 59.9 s would still read as the three from the case before.
        Player().stars[velkar::E_GAME_MODE_NORMAL].assign(Player().levelsCount, 0);
        Play(c.level, c.left);
        scene->GetTimeSlider()->SetVisible(c.slider);
        scene->ShowWinWindow();
        ASSERT_NE(Window(), nullptr);
        EXPECT_EQ(Window()->GetStars(), c.stars) << "level " << c.level << ", " << c.left << " s left";
        EXPECT_EQ(Player().GetLevelStars(c.level), c.stars) << "level " << c.level << ", " << c.left << " s left";
    }
}

TEST_F(WinWindowTest, EarnedStarsGrowInOneAfterAnotherAndTheOthersStayHidden)
{
    Play(7, 45.0f); // two stars
    scene->ShowWinWindow();
    Xal::CBaseObject* star0 = Window()->GetChild("star_0", true);
    Xal::CBaseObject* star1 = Window()->GetChild("star_1", true);
    EXPECT_FLOAT_EQ(star0->GetScale().x, CWinWindow::kStarStartScale);
    Wait(0.3f);
    // The scale falls from its start value and ends at 1.
    EXPECT_LT(star0->GetScale().x, CWinWindow::kStarStartScale);
    EXPECT_FLOAT_EQ(star1->GetScale().x, CWinWindow::kStarStartScale) << "the second star waits for the first";
    Wait(3.5f);
    for (const char* name : {"star_0", "star_1"}) {
        Xal::CBaseObject* star = Window()->GetChild(name, true);
        EXPECT_TRUE(star->IsVisible()) << name;
        EXPECT_FLOAT_EQ(star->GetScale().x, 1.0f) << name;
        EXPECT_EQ(star->GetColor().A(), 255) << name;
    }
    EXPECT_FALSE(Window()->GetChild("star_2", true)->IsVisible());
}

TEST_F(WinWindowTest, AWorseReplayKeepsTheStoredStarsAndSavesNothing)
{
    Play(7, 100.0f);
    scene->ShowWinWindow();
    ASSERT_EQ(Player().GetLevelStars(7), 3);
    ASSERT_TRUE(std::filesystem::exists(ProfileFile()));
    // With the file gone, any later save would show by bringing it back.
    std::filesystem::remove(ProfileFile());
    // The last value earns three stars again, so an equal result must not save either.
    for (const float left : {45.0f, 10.0f, 100.0f}) {
        Play(7, left);
        scene->ShowWinWindow();
        EXPECT_EQ(Player().GetLevelStars(7), 3);
        EXPECT_FALSE(std::filesystem::exists(ProfileFile())) << left << " s left: nothing better to save";
    }
}

TEST_F(WinWindowTest, AWinReportedTwiceInOneFrameOpensOneWindowAndRatesOnce)
{
    Play(7, 100.0f);
    scene->ShowWinWindow();
    scene->ShowWinWindow();
    Frame(20);
    // The third report comes after a frame, when the window is already in place, and must be
    // ignored like the second.
    scene->ShowWinWindow();
    Frame(20);
    EXPECT_EQ(Named(*scene, CWinWindow::kName).size(), 1u);
    EXPECT_EQ(Player().FindTrophy("trophy_35")->count, 1) << "three stars counted once";
}

TEST_F(WinWindowTest, RestartDuringTheStarAnimationRestartsOnceAndKeepsTheStars)
{
    Play(7, 100.0f);
    scene->ShowWinWindow();
    Wait(0.4f); // the first star is still growing
    // Kept only to compare addresses; the restart closes this scene.
    velkar::CSceneVelkar* won = scene;
    Click(Window(), "restart");
    // No time passes between the two clicks, so the closing window is still found.
    Click(Window(), "next"); // a second choice while the window closes changes nothing
    Wait(0.5f);
    auto* fresh = dynamic_cast<velkar::CSceneVelkar*>(engine->scenes.GetScene("scene_game"));
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh, won);
    EXPECT_EQ(fresh->GetLevel(), 7);
    EXPECT_EQ(fresh->GetChild(CWinWindow::kName, false), nullptr);
    EXPECT_EQ(Player().GetLevelStars(7), 3);
}

TEST_F(WinWindowTest, MenuLeadsToTheMapAndNextToTheFollowingLevel)
{
    // The next button loads level 8, so its data must exist before the click.
    WriteLevel(8);
    Play(7, 100.0f);
    scene->ShowWinWindow();
    Click(Window(), "next");
    Wait(0.5f);
    auto* next = dynamic_cast<velkar::CSceneVelkar*>(engine->scenes.GetScene("scene_game"));
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->GetLevel(), 8);

    // Window() looks through this member and would otherwise search the level that was just left.
    scene = next;
    scene->ShowWinWindow();
    Click(Window(), "menu");
    Wait(0.5f);
    const auto open = engine->scenes.OpenSceneNames();
    EXPECT_EQ(open, std::vector<std::string>{"scene_map"});
}

} // namespace
