/*
 * Drives a player's trophies, stars and collected animals through the public calls and checks the
 * counts, the windows opened and the disk writes that follow. The fixture writes a small trophy
 * table, starts the profiles from it and hooks the static window callback, so the table has to
 * exist before the profiles start. Progress lands in the current mode, and finishing one trophy
 * can feed others, which is why many cases check counts and window order together. The last test
 * needs no profile: it builds a player directly and fills in its stars by hand.
 */
#include "Game/meta/VelkarPlayer.h"

#include "tests/support/ProfileFolder.h"
#include "tests/unit/core/EngineTestSupport.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

using velkar::CVelkarPlayer;
using velkar::STrophyState;

// A profile in slot 0 made with a trophy table of our own; windows opened are recorded.
class VelkarPlayerTest : public testing::Test {
protected:
    VelkarPlayerTest()
    {
        // The table goes in before Start(), because the profile made there takes its trophies and
        // needs from it. The temporary stream closes at the end of its statement, so the text is
        // on disk by then.
        const auto file = headless.folder / "Resources/xml/config/trophies.xml";
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << "<trophies><trophy id=\"trophy_5\" need=\"3\"/><trophy id=\"trophy_35\" need=\"2\"/>"
                               "<trophy id=\"trophy_39\" need=\"2\"/><trophy id=\"trophy_43\" need=\"2\"/>"
                               "<trophy id=\"trophy_44\" need=\"3\"/><trophy id=\"trophy_50\" need=\"5\"/></trophies>";
        players = profiles.Start();
        CVelkarPlayer::showNewTrophyWindow = [this](const STrophyState& trophy) { windows.push_back(trophy.id); };
    }
    // The callback is static and holds a pointer to this fixture. Left set, it would outlive the
    // fixture and write into a destroyed list when a later test finishes a trophy.
    ~VelkarPlayerTest() override { CVelkarPlayer::showNewTrophyWindow = nullptr; }

    CVelkarPlayer& Player() { return XalTest::CProfileFolder::Player(*players, 0); }
    // Gives -1 for a trophy the current mode lacks, so a missing trophy cannot pass for one with a
    // count of 0.
    int Count(const std::string& id) { return Player().FindTrophy(id) ? Player().FindTrophy(id)->count : -1; }
    // Also false for a missing trophy, so a false result does not prove that the trophy exists.
    bool Done(const std::string& id) { return Player().FindTrophy(id) && Player().FindTrophy(id)->done; }

    testsupport::HeadlessEngine headless;
    XalTest::CProfileFolder profiles;
    std::unique_ptr<Xal::CPlayerManager> players;
    std::vector<std::string> windows;
};

TEST_F(VelkarPlayerTest, ResetTakesEveryTrophyOfTheTableInEveryMode)
{
    EXPECT_EQ(Player().maxTrophies, 6);
    for (int mode = 0; mode < velkar::kGameModes; ++mode) {
        ASSERT_EQ(Player().trophies[mode].size(), 6u);
        EXPECT_EQ(Player().trophies[mode]["trophy_44"].need, 3);
        EXPECT_EQ(Player().trophies[mode]["trophy_44"].id, "trophy_44");
    }
}

TEST_F(VelkarPlayerTest, FinishingATrophyCountsTowardsTrophy39And44AndOpensTheirWindowsFirst)
{
    // The expected counts include what the finished trophy received itself: "trophy_44" gets 2 and
    // then 3, ending at 5 with a need of 3, so counts are not capped. It adds 1 to "trophy_39" but
    // nothing to itself.
    struct Case {
        const char* id;
        int count39, count44;
        bool done39, done44;
        std::vector<std::string> windows;
    };
    const Case cases[] = {
        {"trophy_5", 1, 1, false, false, {"trophy_5"}},
        {"trophy_44", 1, 5, false, true, {"trophy_44"}},
        {"trophy_39", 4, 1, true, false, {"trophy_39"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // Reset clears the counts of the case before; the recorded windows belong to the fixture
        // and are cleared separately.
        Player().Reset();
        windows.clear();
        // A first step below the need leaves the trophy open, so the shared call further down is
        // the one that finishes it.
        if (std::string(c.id) == "trophy_44") Player().ProgressTrophy("trophy_44", 2);
        if (std::string(c.id) == "trophy_39") Player().ProgressTrophy("trophy_39", 1);
        Player().ProgressTrophy(c.id, 3);
        EXPECT_EQ(Count("trophy_39"), c.count39);
        EXPECT_EQ(Count("trophy_44"), c.count44);
        EXPECT_EQ(Done("trophy_39"), c.done39);
        EXPECT_EQ(Done("trophy_44"), c.done44);
        EXPECT_EQ(windows, c.windows);
    }
}

TEST_F(VelkarPlayerTest, TrophiesFinishingInAChainOpenEachWindowOnce)
{
    // Leaves both one short: "trophy_39" at 1 of 2 and "trophy_44" at 2 of 3.
    Player().ProgressTrophy("trophy_39", 1);
    Player().ProgressTrophy("trophy_44", 2);
    // "trophy_5" finishes "trophy_39", which finishes "trophy_44".
    Player().ProgressTrophy("trophy_5", 3);
    // A trophy passes its progress on before it opens its own window, so the innermost of the
    // chain comes first and the one that started it last.
    EXPECT_EQ(windows, (std::vector<std::string>{"trophy_44", "trophy_39", "trophy_5"}));
    EXPECT_TRUE(Done("trophy_5") && Done("trophy_39") && Done("trophy_44"));
}

TEST_F(VelkarPlayerTest, ProgressSavesOnlyWhileTheTrophyIsOpen)
{
    const long long before = profiles.disk.calls;
    Player().ProgressTrophy("trophy_5", 1);
    EXPECT_GT(profiles.disk.calls, before);
    // A second manager started on the same profiles reads the count back, which shows it was
    // stored and not just held in memory. No mode was set, so the progress sits at index 2, the
    // mode a new player begins in.
    EXPECT_EQ(XalTest::CProfileFolder::Player(*profiles.Start(), 0).trophies[2]["trophy_5"].count, 1);

    // 1 + 5 = 6 passes the need of 3 and finishes the trophy. From here on neither progress nor a
    // reset may change the count or touch the disk.
    Player().ProgressTrophy("trophy_5", 5);
    const long long finished = profiles.disk.calls;
    Player().ProgressTrophy("trophy_5", 1);
    Player().ResetTrophyProgress("trophy_5");
    EXPECT_EQ(profiles.disk.calls, finished);
    EXPECT_EQ(Count("trophy_5"), 6);

    // Still open at 2 of 5, so this reset does take effect.
    Player().ProgressTrophy("trophy_50", 2);
    Player().ResetTrophyProgress("trophy_50");
    EXPECT_EQ(Count("trophy_50"), 0);
}

TEST_F(VelkarPlayerTest, TrophyMissingFromTheProfileTakesItsNeedFromTheTable)
{
    // Erased in each mode, so the entry has to be created again by the progress call.
    for (int mode = 0; mode < velkar::kGameModes; ++mode) Player().trophies[mode].erase("trophy_50");
    Player().ProgressTrophy("trophy_50", 1);
    EXPECT_EQ(Player().FindTrophy("trophy_50")->need, 5);
    EXPECT_FALSE(Done("trophy_50"));
    EXPECT_TRUE(windows.empty());

    // A trophy in neither the profile nor the table needs nothing and finishes at once.
    Player().ProgressTrophy("trophy_77", 1);
    EXPECT_TRUE(Done("trophy_77"));
    EXPECT_EQ(Player().FindTrophy("trophy_77")->id, "trophy_77");
    EXPECT_EQ(windows, (std::vector<std::string>{"trophy_77"}));
}

TEST_F(VelkarPlayerTest, TrophiesAndStarsAreKeptPerMode)
{
    Player().SetMode(velkar::E_GAME_MODE_NORMAL);
    Player().ProgressTrophy("trophy_5", 2);
    Player().SetLevelStars(1, 2);
    Player().SetMode(velkar::E_GAME_MODE_MULTICLICK);
    // The same trophy and level read 0 in the new mode, while naming the old mode still finds its
    // 2 stars.
    EXPECT_EQ(Count("trophy_5"), 0);
    EXPECT_EQ(Player().GetLevelStars(1), 0);
    EXPECT_EQ(Player().GetLevelStars(1, velkar::E_GAME_MODE_NORMAL), 2);
}

TEST_F(VelkarPlayerTest, BetterStarsOnlyAndThreeStarsCountTowardsTrophy35)
{
    Player().SetLevelStars(2, 2);
    EXPECT_EQ(Count("trophy_35"), 0);
    // Fewer or equal stars must leave the stored value alone and cause no save, so the disk calls
    // stay the same.
    const long long before = profiles.disk.calls;
    Player().SetLevelStars(2, 1);
    Player().SetLevelStars(2, 2);
    EXPECT_EQ(profiles.disk.calls, before);
    EXPECT_EQ(Player().GetLevelStars(2), 2);
    // Level 2 rises from 2 to 3 stars and level 3 from 0 to 3. Each adds 1, which meets the need
    // of 2.
    Player().SetLevelStars(2, 3);
    Player().SetLevelStars(3, 3);
    EXPECT_EQ(Count("trophy_35"), 2);
    EXPECT_TRUE(Done("trophy_35"));
    // Levels the profile has no place for are refused, not written past the end.
    testing::internal::CaptureStdout();
    Player().SetLevelStars(6, 3);
    Player().SetLevelStars(-1, 3);
    EXPECT_NE(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(Player().GetLevelStars(6), 0);
}

TEST_F(VelkarPlayerTest, Trophy43CountsDistinctAnimalsOfTheMode)
{
    Player().AddAnimal("fox");
    // The repeated "fox" adds nothing; "owl" is the second distinct animal and meets the need of
    // 2.
    Player().AddAnimal("fox");
    EXPECT_EQ(Count("trophy_43"), 1);
    Player().AddAnimal("owl");
    EXPECT_TRUE(Done("trophy_43"));
    EXPECT_TRUE(Player().HasAnimal("owl"));
    Player().SetMode(velkar::E_GAME_MODE_NORMAL);
    EXPECT_FALSE(Player().HasAnimal("owl"));
}

TEST(VelkarPlayerLastLevelTest, LastPlayedLevelIsTheOneBeforeTheFirstWithoutStars)
{
    struct Case {
        std::vector<int> starred; // levels with stars
        int levels, expected;
    };
    // The search starts at level 1 and stops at the first level without stars: {1, 3} gives 1
    // because level 2 is empty, and {2, 3} gives 0. Stars on index 0 do not count. With 10 places
    // and levels 1 to 9 starred the answer is 9, the last index, and a player with no places gives
    // 0.
    for (const Case& c : {Case{{1, 2, 3, 4, 5}, 10, 5}, Case{{}, 10, 0}, Case{{1, 2, 3, 4, 5, 6, 7, 8, 9}, 10, 9},
                          Case{{2, 3}, 10, 0}, Case{{1}, 10, 1}, Case{{1, 3}, 10, 1}, Case{{}, 1, 0}, Case{{}, 0, 0},
                          Case{{0}, 10, 0}}) {
        CVelkarPlayer player(c.levels);
        // Written straight into the array, so no trophy progress or save comes into play.
        for (int level : c.starred) player.stars[player.mode][size_t(level)] = 1;
        EXPECT_EQ(player.GetLastPlayedLevel(), c.expected) << c.starred.size() << " of " << c.levels;
    }
}

} // namespace
