/*
 * Turns the board's rules into a breadth-first search, where expand offers each step that IsStep
 * allows and Bounces does not forbid.
 */
#include "Game/minigames/swap/SwapSolver.h"

namespace swap {

velkar::SSolution<SSwapMove> Solve(const CSwapBoard& board, const SSwapState& state)
{
    const auto expand = [&board](const SSwapState& at, const auto& add) {
        // One index serves the state and the places, so a state must not be longer than the board.
        for (int from = 0; from < int(at.size()); ++from) {
            const char piece = at[size_t(from)];
            if (piece == char(EPiece::None)) continue;
            for (const int to : board.Places()[size_t(from)].moves) {
                if (!board.IsStep(at, from, to) || board.Bounces(at, to, EPiece(piece))) continue;
                SSwapState next = at;
                next[size_t(from)] = char(EPiece::None);
                next[size_t(to)] = piece;
                add(SSwapMove{from, to}, next);
            }
        }
    };
    return velkar::SolveBreadthFirst<SSwapState, SSwapMove>(state, &CSwapBoard::IsSolved, expand, kMaxSearchStates);
}

} // namespace swap
