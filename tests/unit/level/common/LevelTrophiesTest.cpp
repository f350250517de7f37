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
