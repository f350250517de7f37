#pragma once

#include "Game/minigames/frame/BreadthFirst.h"
#include "Game/minigames/star/StarBoard.h"

namespace star {

// Step combinations a search may visit: our boards have a few thousand.
constexpr size_t kMaxSearchStates = 500000;

// The fewest clicks (crystal indices) that light every crystal from state on.
velkar::SSolution<int> Solve(const CStarBoard& board, const SStarState& state);

} // namespace star
