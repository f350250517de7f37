#pragma once

#include <string>
#include <vector>

namespace content {

struct SPackItem {
    std::string id;
    int width = 0;
    int height = 0;
    int x = 0; // filled by Pack: top-left of the image itself (inside its border)
    int y = 0;
};

// Shelf packing onto the smallest power-of-two page (area first, then wider than tall)
// that holds every item with `border` pixels around each. Items are placed tallest first,
// ties broken by id, so the same input always gives the same layout. False when even
// maxSide × maxSide is too small.
bool Pack(std::vector<SPackItem>& items, int border, int maxSide, int& pageWidth, int& pageHeight);

} // namespace content
