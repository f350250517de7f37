#pragma once

#include "Engine/core/Types.h"

#include <array>
#include <string>
#include <vector>

namespace pugi {
class xml_node;
}

namespace swap {

// One place of the board: where it stands (window coordinates) and where a piece on it
// may step.
struct SPlace {
    std::string id;
    Xal::Vector at;
    std::vector<int> moves;
};

enum class EPiece : char { None = '.', Knight = 'K', Enemy = 'E' };

// What stands on each place, in place order.
using SSwapState = std::string;

// One move of a piece from one place to another.
struct SSwapMove {
    int from = -1;
    int to = -1;
    bool operator==(const SSwapMove&) const = default;
};

// The rules of the swap puzzle on one board, apart from any picture: the game and its
// solver share them.
class CSwapBoard {
public:
    // Places 10 to 12 hold the enemies at the start.
    static constexpr size_t kMinPlaces = 13;
    // A board is one screen of places (ours have 13) and the solver tries every path of
    // every piece (ours have at most 5 a place): more are left out.
    static constexpr size_t kMaxPlaces = 64;
    static constexpr size_t kMaxPaths = 8;
    static constexpr std::array<int, 3> kKnightStart{0, 1, 2};
    static constexpr std::array<int, 3> kEnemyStart{10, 11, 12};

    // Reads the places of a board file's root; paths to unknown places or to the place
    // itself are left out with a message. False when the board cannot be played.
    bool Read(const pugi::xml_node& root, const std::string& file);
    const std::vector<SPlace>& Places() const { return places; }

    SSwapState Start() const;
    // A piece stands on from and to is a free neighbour of it.
    bool IsStep(const SSwapState& state, int from, int to) const;
    // A piece of this side stepping onto to would stand beside a piece of the other side.
    bool Bounces(const SSwapState& state, int to, EPiece side) const;
    static bool IsSolved(const SSwapState& state);

private:
    std::vector<SPlace> places;
};

} // namespace swap
