#pragma once

#include <string>

namespace content {

// How one character looks: proportions, colours and what it wears.
struct SRigStyle {
    std::string name;
    float height = 40.0f;      // pixels from the soles to the top of the head
    float girth = 1.0f;        // body width factor
    std::string skin = "#f0c8a0";
    std::string hair = "#6b4226";
    std::string tunic = "#3a6ea5";
    std::string tunicLight = "#6a9ed5";
    std::string legs = "#4a3b2a";
    std::string boots = "#3b2616";
    std::string hat;           // "", "long_hair", "feather_hat", "beret", "tall_hat", "top_hat", "hood", "helmet", "horns"
    std::string hatColor = "#2b1b0e";
    std::string accent = "#e8b33a"; // belt, feather, trim
    bool beard = false;
    bool skirt = false;
    std::string tool = "pick";  // what the work animation swings: pick, hammer, sword, club
    // Where the feet stand inside the cell, from the cell's centre (the game's sprite offset, negated).
    float feetX = 0.0f;
    float feetY = 15.0f;
    int cellWidth = 44;
    int cellHeight = 56;
};

// The styles of every rig the sheets name; false for an unknown rig.
bool FindRigStyle(const std::string& rig, SRigStyle& style);

// One pose of a motion ("run", "work", ...) at phase 0..1 facing direction index d of n
// (0 up, clockwise), drawn as SVG elements with the feet at (x, y).
std::string DrawPose(const SRigStyle& style, const std::string& motion, float phase, int d, int n, float x, float y);

} // namespace content
