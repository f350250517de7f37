#pragma once

#include <algorithm>
#include <cstddef>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

namespace velkar {

// How a search over puzzle states ended.
enum class ESolveOutcome { Solved, Unsolvable, TooLarge };

// What a breadth-first search over puzzle states found.
template <typename Move>
struct SSolution {
    ESolveOutcome outcome = ESolveOutcome::Unsolvable;
    std::vector<Move> moves; // the fewest that reach the goal, when solved
    size_t statesSeen = 0;
};

// The fewest moves from start to a state that isGoal accepts. expand(state, add) calls
// add(move, next) for every move allowed in state. Boards come from data, so the search
// gives up (TooLarge) past maxStates states instead of running away with the memory.
template <typename State, typename Move, typename IsGoal, typename Expand>
SSolution<Move> SolveBreadthFirst(const State& start, IsGoal isGoal, Expand expand, size_t maxStates)
{
    struct SCame {
        std::optional<State> before;
        Move move{};
    };
    SSolution<Move> result;
    std::unordered_map<State, SCame> came;
    came.emplace(start, SCame{});
    std::vector<State> frontier{start};
    std::optional<State> goal;
    if (isGoal(start)) goal = start;
    while (!goal && !frontier.empty()) {
        std::vector<State> next;
        for (const State& state : frontier) {
            expand(state, [&](const Move& move, const State& reached) {
                if (goal || came.size() > maxStates || came.count(reached)) return;
                came.emplace(reached, SCame{state, move});
                if (isGoal(reached)) goal = reached;
                next.push_back(reached);
            });
            if (goal || came.size() > maxStates) break;
        }
        if (!goal && came.size() > maxStates) {
            result.outcome = ESolveOutcome::TooLarge;
            result.statesSeen = came.size();
            return result;
        }
        frontier = std::move(next);
    }
    result.statesSeen = came.size();
    if (!goal) return result;
    result.outcome = ESolveOutcome::Solved;
    for (State at = *goal; came.at(at).before; at = *came.at(at).before) result.moves.push_back(came.at(at).move);
    std::reverse(result.moves.begin(), result.moves.end());
    return result;
}

} // namespace velkar
