#pragma once

#include "Engine/core/Types.h"
#include "Game/minigames/frame/Polygon.h"

#include <string>
#include <vector>

namespace pugi {
class xml_node;
}

namespace differences {

struct SDifference {
    Xal::Vector at; // window coordinates of the picture's pivot
    std::string path;
    velkar::Polygon outline; // window coordinates
};

// A board of the differences puzzle, apart from any picture: the differences, the marks
// that count them, and which difference a press finds.
class CDifferencesBoard {
public:
    static constexpr const char* kBackground = "images/minigames/differences/background.png";

    // False when there is nothing to find. Outlines that cannot be hit, outside the picture
    // or overlapping, and too few marks are reported.
    bool Read(const pugi::xml_node& root, const std::string& file);
    // Every difference can be hit by a press.
    bool IsWinnable() const { return winnable; }

    const std::vector<SDifference>& Differences() const { return differences; }
    const std::vector<Xal::Vector>& Marks() const { return marks; }
    const std::string& MarkPath() const { return markPath; }
    const std::string& Background() const { return background; }

    // A press at m (window coordinates) finds a difference on its own side or, mirrored
    // about the middle line, on the other.
    bool Hits(size_t difference, const Xal::Vector& m) const;
    // Where a player presses to find the difference: inside its outline.
    Xal::Vector PressPoint(size_t difference) const;

private:
    std::vector<SDifference> differences;
    std::vector<Xal::Vector> marks;
    std::string markPath;
    std::string background = kBackground;
    bool winnable = false;
};

} // namespace differences
