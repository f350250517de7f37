// Minigame boards come from data: any bytes must read into a swap board and a crystal board
// without a crash or a hang, and a solution the solver finds must replay by the rules to
// the solved board.
#include "Game/minigames/star/StarSolver.h"
#include "Game/minigames/swap/SwapSolver.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <pugixml.hpp>
#include <utility>

namespace {

void CheckSwap(const pugi::xml_node& root)
{
    swap::CSwapBoard board;
    if (!board.Read(root, "fuzz.xml")) return;
    const auto solution = swap::Solve(board, board.Start());
    if (solution.outcome != velkar::ESolveOutcome::Solved) return;
    swap::SSwapState state = board.Start();
    for (const swap::SSwapMove& move : solution.moves) {
        if (!board.IsStep(state, move.from, move.to) || board.Bounces(state, move.to, swap::EPiece(state[size_t(move.from)])))
            std::abort();
        std::swap(state[size_t(move.from)], state[size_t(move.to)]);
    }
    if (!swap::CSwapBoard::IsSolved(state)) std::abort();
}

void CheckStar(const pugi::xml_node& root)
{
    star::CStarBoard board;
    if (!board.Read(root, "fuzz.xml")) return;
    const auto solution = star::Solve(board, board.Start());
    if (solution.outcome != velkar::ESolveOutcome::Solved) return;
    star::SStarState state = board.Start();
    for (const int crystal : solution.moves) state[size_t(crystal)] = board.NextStep(crystal, state[size_t(crystal)]);
    if (!board.IsSolved(state)) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    pugi::xml_document document;
    if (!document.load_buffer(data, size)) return 0;
    CheckSwap(document.document_element());
    CheckStar(document.document_element());
    return 0;
}
