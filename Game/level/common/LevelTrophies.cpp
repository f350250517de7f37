#include "Game/level/common/LevelTrophies.h"

#include "Game/level/common/LevelParts.h"

namespace velkar {

namespace {

void Progress(const char* trophy, int amount) { LevelParts().profile->ProgressTrophy(trophy, amount); }

} // namespace

void CountGoldCollected(int amount, bool byTaxCollector)
{
    if (amount <= 0) return;
    if (byTaxCollector) {
        Progress("trophy_17", amount);
        return;
    }
    Progress("trophy_15", amount);
    Progress("trophy_16", amount);
}

void CountHouseBuilt() { Progress("trophy_40", 1); }

void CountBonusClicked(int index)
{
    if (index == 0) Progress("trophy_5", 1);
}

void CountBonusUsed() { Progress("trophy_41", 1); }

void CountCatClicked() { Progress("trophy_21", 1); }

} // namespace velkar
