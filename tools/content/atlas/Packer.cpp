/*
 * Tries candidate page sizes from smallest area up and lays the sorted items out in rows until a
 * page holds them all. Each attempt overwrites the positions of the one before, so the coordinates
 * mean something only after Pack returns true.
 */
#include "tools/content/atlas/Packer.h"

#include <algorithm>
#include <utility>

namespace content {

namespace {

bool TryShelves(std::vector<SPackItem>& items, int border, int pageWidth, int pageHeight)
{
    int x = 0, y = 0, shelf = 0;
    for (auto& item : items) {
        // The border counts on both sides: a 30x30 image with border 1 takes 32x32, so it exactly
        // fills a 32x32 page at (1, 1).
        const int w = item.width + 2 * border, h = item.height + 2 * border;
        if (w > pageWidth) return false;
        if (x + w > pageWidth) {
            y += shelf;
            x = 0;
            shelf = 0;
        }
        if (y + h > pageHeight) return false;
        item.x = x + border;
        item.y = y + border;
        x += w;
        shelf = std::max(shelf, h);
    }
    return true;
}

} // namespace

bool Pack(std::vector<SPackItem>& items, int border, int maxSide, int& pageWidth, int& pageHeight)
{
    std::sort(items.begin(), items.end(), [](const SPackItem& a, const SPackItem& b) {
        if (a.height != b.height) return a.height > b.height;
        if (a.width != b.width) return a.width > b.width;
        return a.id < b.id;
    });
    std::vector<std::pair<int, int>> sizes;
    // Sides double from 16, so a maxSide of 3000 stops at 2048, and neither side exceeds twice the
    // other.
    for (int w = 16; w <= maxSide; w *= 2)
        for (int h = 16; h <= maxSide; h *= 2)
            if (h <= w * 2 && w <= h * 2) sizes.emplace_back(w, h);
    std::sort(sizes.begin(), sizes.end(), [](auto a, auto b) {
        if (a.first * a.second != b.first * b.second) return a.first * a.second < b.first * b.second;
        return a.first > b.first;
    });
    for (auto [w, h] : sizes) {
        if (TryShelves(items, border, w, h)) {
            pageWidth = w;
            pageHeight = h;
            return true;
        }
    }
    return false;
}

} // namespace content
