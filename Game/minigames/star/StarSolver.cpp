#include "Game/minigames/star/StarSolver.h"

#include <functional>
#include <string>

namespace star {

namespace {

// Steps as text, so the search can keep states in a hash table.
std::string Key(const SStarState& state) { return std::string(state.begin(), state.end()); }

} // namespace

velkar::SSolution<int> Solve(const CStarBoard& board, const SStarState& state)
{
    const auto expand = [&board](const std::string& at, const auto& add) {
        for (size_t c = 0; c < at.size(); ++c) {
            std::string next = at;
            next[c] = char(board.NextStep(int(c), at[c]));
            add(int(c), next);
        }
    };
    const auto solved = [&board](const std::string& at) { return board.IsSolved(SStarState(at.begin(), at.end())); };
    return velkar::SolveBreadthFirst<std::string, int>(Key(state), solved, expand, kMaxSearchStates);
}

} // namespace star
