/*
 * Checks two sides of trophy progress: gameplay calls adding to the profile held in LevelParts(),
 * and the sorting of levels into seasons that decides when a season is complete. The first test
 * installs a new recording profile for every case, runs one call and compares the entire progress
 * map. The season tests use no profile; they pass level numbers, climate names and a star lookup
 * straight to the functions.
 */
#include "Game/level/common/LevelTrophies.h"

#include "tests/unit/level/LevelTestSupport.h"

namespace {

// Each gameplay moment advances the trophies it stands for, by the amount it brings.
TEST(LevelTrophies, MomentsAdvanceTheirTrophies)
{
    // The map lists all the progress a moment may cause, so an empty one demands that nothing
    // advances. In CountLevelWon the second number is the time limit and the third the time used:
    // 30 of 90 leaves two thirds, 50 of 100 leaves half, 60 of 100 is too late, and a limit of 0
    // earns no time trophy.
    struct SCase {
        const char* moment;
        // A plain function pointer is enough because the lambdas capture nothing; their arguments
        // are written into each case.
        void (*happen)();
        std::map<std::string, int> progress;
    } const cases[] = {
        {"gold", [] { velkar::CountGoldCollected(7, false); }, {{"trophy_15", 7}, {"trophy_16", 7}}},
        {"taxed gold", [] { velkar::CountGoldCollected(7, true); }, {{"trophy_17", 7}}},
        {"no gold", [] { velkar::CountGoldCollected(0, false); }, {}},
        {"house", [] { velkar::CountHouseBuilt(); }, {{"trophy_40", 1}}},
        {"first bonus", [] { velkar::CountBonusClicked(0); }, {{"trophy_5", 1}}},
        {"other bonus", [] { velkar::CountBonusClicked(2); }, {}},
        {"bonus used", [] { velkar::CountBonusUsed(); }, {{"trophy_41", 1}}},
        {"cat", [] { velkar::CountCatClicked(); }, {{"trophy_21", 1}}},
        {"level won late", [] { velkar::CountLevelWon(4, 100.0f, 60.0f); }, {{"trophy_1", 1}}},
        {"level won with half the time", [] { velkar::CountLevelWon(4, 100.0f, 50.0f); },
         {{"trophy_1", 1}, {"trophy_30", 1}}},
        {"level won with two thirds", [] { velkar::CountLevelWon(23, 90.0f, 30.0f); },
         {{"trophy_1", 1}, {"trophy_30", 1}, {"trophy_31", 1}, {"trophy_33", 1}}},
        {"last level without a limit", [] { velkar::CountLevelWon(45, 0.0f, 10.0f); },
         {{"trophy_1", 1}, {"trophy_34", 1}}},
        {"house raised from its ruin", [] { velkar::CountHouseLevel(0, 1, 3, false); }, {{"trophy_36", 1}}},
        {"house upgraded", [] { velkar::CountHouseLevel(1, 2, 3, false); }, {}},
        {"main house at the top", [] { velkar::CountHouseLevel(2, 3, 3, true); }, {{"trophy_18", 1}}},
        {"main house lowered", [] { velkar::CountHouseLevel(3, 2, 3, true); }, {}},
        {"fish", [] { velkar::CountFishCaught(); }, {{"trophy_7", 1}}},
        {"roads cleared", [] { velkar::CountRoadsCleared(); }, {{"trophy_8", 1}}},
        {"five boosters worn", [] { velkar::CountBoostersWorn(5); }, {}},
        {"six boosters worn", [] { velkar::CountBoostersWorn(6); }, {{"trophy_20", 1}}},
    };
    for (const SCase& c : cases) {
        auto owned = std::make_unique<testsupport::CTestProfile>();
        // The raw pointer is taken before the move, since LevelParts() owns the profile
        // afterwards. It stays valid until the next case replaces the profile, so the progress
        // must be read within the same pass.
        testsupport::CTestProfile* profile = owned.get();
        velkar::LevelParts().profile = std::move(owned);
        c.happen();
        EXPECT_EQ(profile->progress, c.progress) << c.moment;
    }
    // Puts a plain profile back, so that tests run later in this process don't count into the last
    // case's map.
    velkar::LevelParts().profile = std::make_unique<velkar::ILevelProfile>();
}

// Winter levels are winter by their climate; the summer levels of the hills (28 to 36) are
// the autumn, and each season has its own trophy.
TEST(LevelTrophies, LevelsBelongToTheirSeason)
{
    using velkar::Season;
    // Both ends of the autumn range are tested with their neighbours: 27 and 37 are still summer,
    // 28 and 36 are already autumn.
    EXPECT_EQ(velkar::SeasonOf(1, "summer"), Season::Summer);
    EXPECT_EQ(velkar::SeasonOf(27, "summer"), Season::Summer);
    EXPECT_EQ(velkar::SeasonOf(28, "summer"), Season::Autumn);
    EXPECT_EQ(velkar::SeasonOf(36, "summer"), Season::Autumn);
    EXPECT_EQ(velkar::SeasonOf(37, "summer"), Season::Summer);
    // Level 30 lies inside the autumn range, yet its winter climate decides first.
    EXPECT_EQ(velkar::SeasonOf(30, "winter"), Season::Winter);
    EXPECT_EQ(velkar::SeasonOf(4, "winter"), Season::Winter);
    // A level the climate file does not name plays in summer.
    EXPECT_EQ(velkar::SeasonOf(12, ""), Season::Summer);
    EXPECT_STREQ(velkar::SeasonTrophy(Season::Summer), "trophy_2");
    EXPECT_STREQ(velkar::SeasonTrophy(Season::Autumn), "trophy_3");
    EXPECT_STREQ(velkar::SeasonTrophy(Season::Winter), "trophy_4");
}

// A season is finished when every one of its levels has stars, whatever the other seasons'
// levels hold; a season with no level is never finished.
TEST(LevelTrophies, ASeasonIsFinishedWhenEachOfItsLevelsHasStars)
{
    using velkar::Season;
    // The climate of a level sits at index level - 1, so level 1 is entry 0 and level 45 the last.
    std::vector<std::string> climates(45, "summer");
    for (int level : {4, 16, 17, 39, 40, 41}) climates[size_t(level - 1)] = "winter";
    std::map<int, int> stars;
    // Captures the map by reference, so each later change to stars is seen by the next check. A
    // level without an entry has 0 stars.
    const auto starsOf = [&stars](int level) { return stars.count(level) ? stars.at(level) : 0; };
    // Gives one star to the 30 summer levels only: 45 less 6 winter and 9 autumn ones.
    for (int level = 1; level <= 45; ++level)
        if (climates[size_t(level - 1)] == "summer" && (level < 28 || level > 36)) stars[level] = 1;
    EXPECT_TRUE(velkar::SeasonFinished(Season::Summer, climates, starsOf));
    EXPECT_FALSE(velkar::SeasonFinished(Season::Autumn, climates, starsOf));
    EXPECT_FALSE(velkar::SeasonFinished(Season::Winter, climates, starsOf));
    stars[45] = 0; // the last summer level not finished
    EXPECT_FALSE(velkar::SeasonFinished(Season::Summer, climates, starsOf));
    for (int level : {4, 16, 17, 39, 40, 41}) stars[level] = 3;
    EXPECT_TRUE(velkar::SeasonFinished(Season::Winter, climates, starsOf));
    // Eight of the nine autumn levels have stars here; level 36 alone still holds the season back.
    for (int level = 28; level <= 35; ++level) stars[level] = 2;
    EXPECT_FALSE(velkar::SeasonFinished(Season::Autumn, climates, starsOf));
    stars[36] = 1;
    EXPECT_TRUE(velkar::SeasonFinished(Season::Autumn, climates, starsOf));
    // Only five levels known: no autumn among them.
    const std::vector<std::string> five(climates.begin(), climates.begin() + 5);
    // Levels 28 to 36 have stars by now, but the climate list sets which levels exist. Among the
    // first five, winter is level 4 alone, which has 3 stars.
    EXPECT_FALSE(velkar::SeasonFinished(Season::Autumn, five, starsOf));
    EXPECT_TRUE(velkar::SeasonFinished(Season::Winter, five, starsOf));
}

} // namespace
