#pragma once

namespace velkar {

// The goal kinds scripts and game code credit.
enum TaskKind {
    kTaskFood = 1,
    kTaskWood = 2,
    kTaskCleanRoad = 3,
    kTaskRepairSawmill = 4,
    kTaskRepairBakery = 5,
    kTaskRepairStoneMine = 6,
    kTaskGold = 7,
    kTaskFirstMine = 8,
    kTaskUserDefined = 9,
    kTaskStone = 10,
    kTaskIron = 11,
};

} // namespace velkar
