/*
 * Runs the level scene on a real player profile to check that the profile's mode decides star
 * rating and time slider, and that trophy progress is stored under that mode. The fixture creates
 * the players and plugs slot 0 into the level, and each test sets the mode before it loads a
 * level.
 */
#include "Game/meta/LevelProfile.h"

#include "Game/meta/VelkarPlayer.h"
#include "tests/unit/level/LevelTestSupport.h"

namespace {

// The level scene with the real profile of the engine: slot 0, the trophy table in the data.
class LevelProfileTest : public testing::Test, public testsupport::LevelFixture {
protected:
    LevelProfileTest()
    {
        WriteText("xml/config/trophies.xml", R"(<trophies><trophy id="trophy_38" need="2"/></trophies>)");
        velkar::CreatePlayers(engine->players, velkar::CVelkarPlayer::kDefaultLevelsCount);
        engine->players.slots[0]->Reset();
        engine->players.current = 0;
        // The assignment destroys whatever profile was held before. The fixture's own pointer is
        // null from here on, so tests go through Player().
        velkar::LevelParts().profile = std::make_unique<velkar::CPlayerLevelProfile>();
        profile = nullptr;
    }
    velkar::CVelkarPlayer& Player() { return *velkar::CurrentPlayer(); }
};

struct SModeCase {
    int mode;
    int stars; // with no time left
    bool sliderShown;
};

TEST_F(LevelProfileTest, TheLevelPlaysInTheModeOfTheProfile)
{
    for (const SModeCase c : {SModeCase{velkar::E_GAME_MODE_NORMAL, 1, true}, {velkar::E_GAME_MODE_RELAXED, 3, false},
                              {velkar::E_GAME_MODE_MULTICLICK, 1, true}}) {
        Player().SetMode(c.mode);
        WriteLevel(7);
        Load(7);
        ASSERT_NE(scene, nullptr);
        // 200 of 200 seconds gone leaves none, which gives one star in the timed modes.
        scene->SetLevelTime(200.0f);
        scene->SetElapsedTime(200.0f);
        EXPECT_EQ(scene->StarRating(), c.stars) << c.mode;
        EXPECT_EQ(scene->GetChild("time_slider", true)->IsVisible(), c.sliderShown) << c.mode;
    }
}

TEST_F(LevelProfileTest, TrophyProgressLandsInTheProfileOfTheMode)
{
    Player().SetMode(velkar::E_GAME_MODE_NORMAL);
    WriteLevel(5);
    Load(5);
    ClickCatcher();
    for (int i = 0; i < 400; ++i) Frame(40); // 16 s of play
    ASSERT_NE(Player().FindTrophy("trophy_38"), nullptr);
    // The table needs 2, so one step leaves the trophy unfinished.
    EXPECT_EQ(Player().FindTrophy("trophy_38")->count, 1);
    Player().SetMode(velkar::E_GAME_MODE_RELAXED);
    EXPECT_EQ(Player().FindTrophy("trophy_38")->count, 0);
}

} // namespace
