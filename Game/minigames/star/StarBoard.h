#pragma once

#include "Engine/core/Types.h"

#include <string>
#include <vector>

namespace pugi {
class xml_node;
}

namespace star {

// A ray of a crystal: its angle and the crystal it lights (-1 none) at each step.
struct SRay {
    std::string type;
    std::vector<float> angles;
    std::vector<int> targets;
};

struct SCrystal {
    Xal::Vector at; // window coordinates
    bool first = false;
    int stepCount = 1;
    int plainRays = 0; // decoration only: they have no steps
    std::vector<SRay> rays;
};

// Current step of each crystal, in crystal order.
using SStarState = std::vector<int>;

// The rules of the crystal light puzzle on one board, apart from any picture: the game and
// its solver share them.
class CStarBoard {
public:
    // Reads the crystals of a board file's root; rays pointing nowhere or at their own
    // crystal light nothing, with a message. False when the board cannot be played.
    bool Read(const pugi::xml_node& root, const std::string& file);
    const std::vector<SCrystal>& Crystals() const { return crystals; }

    SStarState Start() const { return SStarState(crystals.size(), 0); }
    // The step after this one, wrapping around.
    int NextStep(int crystal, int step) const;
    // Which crystals glow: the first ones, and every crystal a ray of a glowing crystal
    // points at, light passing on from crystal to crystal.
    std::vector<bool> Lit(const SStarState& state) const;
    bool IsSolved(const SStarState& state) const;

private:
    std::vector<SCrystal> crystals;
};

} // namespace star
