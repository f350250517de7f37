#pragma once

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

} // namespace velkar
