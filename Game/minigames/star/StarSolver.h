#pragma once

#include "Game/minigames/frame/BreadthFirst.h"
#include "Game/minigames/star/StarBoard.h"

namespace star {

// Step combinations a search may visit: our boards reach at most 22000; a board from
// elsewhere may not hold the game up for longer (this many take about 0.2 s).
constexpr size_t kMaxSearchStates = 200000;

// The fewest clicks (crystal indices) that light every crystal from state on.
velkar::SSolution<int> Solve(const CStarBoard& board, const SStarState& state);

} // namespace star
