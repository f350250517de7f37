#include "Game/level/common/LevelTrophies.h"

#include "Game/level/common/LevelParts.h"

namespace velkar {

namespace {

constexpr int kHalfwayLevel = 23;
constexpr int kLastLevel = 45;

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

void CountLevelWon(int level, float timeLimit, float elapsed)
{
    Progress("trophy_1", 1);
    if (level == kHalfwayLevel) Progress("trophy_33", 1);
    if (level == kLastLevel) Progress("trophy_34", 1);
    if (timeLimit <= 0.0f) return;
    const float left = (timeLimit - elapsed) / timeLimit;
    if (left >= 0.5f) Progress("trophy_30", 1);
    if (left >= 2.0f / 3.0f) Progress("trophy_31", 1);
}

void CountHouseLevel(int from, int to, int top, bool mainHouse)
{
    if (from == 0 && to > 0) Progress("trophy_36", 1);
    if (mainHouse && to > from && to >= top) Progress("trophy_18", 1);
}

void CountFishCaught() { Progress("trophy_7", 1); }

void CountRoadsCleared() { Progress("trophy_8", 1); }

void CountThiefStopped() { Progress("trophy_28", 1); }

} // namespace velkar
