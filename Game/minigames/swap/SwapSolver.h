#pragma once

#include "Game/minigames/frame/BreadthFirst.h"
#include "Game/minigames/swap/SwapBoard.h"

namespace swap {

// States a search may visit: six pieces on the boards we ship reach at most 3000; a board
// from elsewhere may not hold the game up for longer (this many take about 0.2 s).
constexpr size_t kMaxSearchStates = 200000;

// The fewest moves that swap the knights and the enemies from state on, counting only
// moves that do not bounce.
velkar::SSolution<SSwapMove> Solve(const CSwapBoard& board, const SSwapState& state);

} // namespace swap
