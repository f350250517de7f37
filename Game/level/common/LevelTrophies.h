#pragma once

#include <functional>
#include <string>
#include <vector>

// The gameplay moments that advance trophies of the current profile (through
// LevelParts().profile). Each is a single call for the code where the moment happens.

namespace velkar {

// Gold picked up from a gold object: gold a tax collector brings counts for "trophy_17",
// any other for "trophy_15" and "trophy_16".
void CountGoldCollected(int amount, bool byTaxCollector);
// A house built or upgraded: "trophy_40" counts those of the current minute of play.
void CountHouseBuilt();
// A bonus of the bonus bar clicked (index from 0): the first bonus counts for "trophy_5"
// whatever its state; a bonus that takes effect counts for "trophy_41" within the level.
void CountBonusClicked(int index);
void CountBonusUsed();
// A click on the cat of the level decor ("trophy_21").
void CountCatClicked();
// A level won: "trophy_1" for any, "trophy_33" and "trophy_34" for levels 23 and 45, with
// a time limit "trophy_30" and "trophy_31" when half or two thirds of it was left, and the
// trophy of the level's season once every level of that season has stars.
void CountLevelWon(int level, float timeLimit, float elapsed);
// A house changed level in play: one raised from its ruin counts for "trophy_36", the main
// house reaching its top level for "trophy_18".
void CountHouseLevel(int from, int to, int top, bool mainHouse);
// A worker brought in a catch of fish ("trophy_7").
void CountFishCaught();
// A level won with every obstacle of its roads cleared ("trophy_8").
void CountRoadsCleared();
// A worker collected the tax house's gold while the thief was running for it ("trophy_28").
void CountThiefStopped();

// Boosters worn at once after one more was put on: all six wear places filled is "trophy_20".
void CountBoostersWorn(int worn);

// The campaign's seasons: a winter level ("xml/config/climate.xml") is winter; of the summer
// levels, the hills of the fourth chapter (levels 28 to 36) are the autumn, the rest summer.
enum class Season { Summer, Autumn, Winter };
Season SeasonOf(int level, const std::string& climate);
// The trophy of a season: "trophy_2" summer, "trophy_3" autumn, "trophy_4" winter.
const char* SeasonTrophy(Season season);
// Whether every level of the season has stars, given the climate of each campaign level
// (climates[0] is level 1's) and the stars of a level. A season without levels is never done.
bool SeasonFinished(Season season, const std::vector<std::string>& climates, const std::function<int(int)>& stars);

} // namespace velkar
