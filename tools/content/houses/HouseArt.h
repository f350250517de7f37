#pragma once

#include <string>
#include <vector>

namespace content {

// One picture of the houses' art: what to draw and how big.
struct SHousePicture {
    int width = 0;
    int height = 0;
    std::string svgBody; // SVG elements in a width x height frame
};

// Draws a picture from a manifest line's words after the output path:
//   house FOLDER LEVEL CLIMATE | elevator PART CLIMATE | face WORKER_TYPE | marker ready|unready|home
//   | figure NAME. False with a message when the words name nothing we draw.
bool DrawHousePicture(const std::vector<std::string>& words, SHousePicture& picture, std::string& error);

} // namespace content
