#include "Game/level/common/LevelTrophies.h"

#include "tests/unit/level/LevelTestSupport.h"

namespace {

// Each gameplay moment advances the trophies it stands for, by the amount it brings.
TEST(LevelTrophies, MomentsAdvanceTheirTrophies)
{
    struct SCase {
        const char* moment;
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
    };
    for (const SCase& c : cases) {
        auto owned = std::make_unique<testsupport::CTestProfile>();
        testsupport::CTestProfile* profile = owned.get();
        velkar::LevelParts().profile = std::move(owned);
        c.happen();
        EXPECT_EQ(profile->progress, c.progress) << c.moment;
    }
    velkar::LevelParts().profile = std::make_unique<velkar::ILevelProfile>();
}

} // namespace
