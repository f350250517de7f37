#pragma once

#include "Engine/core/Types.h"

#include <string>
#include <vector>

namespace pugi {
class xml_node;
}

namespace aerostat {

// One arrow of "arrows_config.xml", in window coordinates.
struct SArrowData {
    std::string image;
    std::string light;
    Xal::Vector start;
    float delay = 0.0f;
    float speed = 0.0f; // units a second; the sign gives the side it flies to
    float maxX = 0.0f;
    float lifeTime = 0.0f;
    Xal::Vector shadowOffset;
};

// Reads the arrows of root ("object" children). An arrow whose rates cannot make a fair
// flight (no speed, a speed or time beyond reason, not a number) is left out with a message.
std::vector<SArrowData> ReadArrows(const pugi::xml_node& root, const std::string& file);
// The balloon's outline: the "point" children of the root's first element.
std::vector<Xal::Vector> ReadOutline(const pugi::xml_node& root);

} // namespace aerostat
