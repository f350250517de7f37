#include "Engine/render/OpaqueBoxes.h"

#include "Engine/render/Texture.h"

#include <algorithm>
#include <cmath>

namespace Xal {

namespace {
// Larger rectangles (backgrounds, whole pages) are not looked at: they are rarely clear
// at the edges and would cost a long scan.
constexpr int64_t kMostTexelsLookedAt = 512 * 512;
// Entries kept before the cache starts again (a long run through many levels).
constexpr size_t kMostEntries = 8192;
} // namespace

size_t COpaqueBoxes::SHash::operator()(const SKey& k) const
{
    size_t h = std::hash<uint64_t>()(k.serial * 0x9E3779B97F4A7C15ull ^ k.revision);
    for (int v : {k.x0, k.y0, k.x1, k.y1}) h = h * 31 + size_t(v);
    return h;
}

bool COpaqueBoxes::Find(const CTexture& texture, float u0, float v0, float u1, float v1, SUvBox& box)
{
    const int w = texture.Width(), h = texture.Height();
    if (w <= 0 || h <= 0) return false;
    const float uMin = std::min(u0, u1), uMax = std::max(u0, u1);
    const float vMin = std::min(v0, v1), vMax = std::max(v0, v1);
    // Every texel the rectangle's filtering can read.
    const int x0 = std::clamp(int(std::floor(uMin * float(w))) - 1, 0, w - 1);
    const int x1 = std::clamp(int(std::ceil(uMax * float(w))), 0, w - 1);
    const int y0 = std::clamp(int(std::floor(vMin * float(h))) - 1, 0, h - 1);
    const int y1 = std::clamp(int(std::ceil(vMax * float(h))), 0, h - 1);
    if (int64_t(x1 - x0 + 1) * int64_t(y1 - y0 + 1) > kMostTexelsLookedAt) return false;

    const SKey key{texture.Serial(), texture.Revision(), x0, y0, x1, y1};
    auto found = entries.find(key);
    if (found == entries.end()) {
        if (entries.size() >= kMostEntries) entries.clear();
        SEntry entry;
        int left = x1 + 1, right = x0 - 1, top = y1 + 1, bottom = y0 - 1;
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                if (!texture.Covers(x, y)) continue;
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        if (left <= right) {
            entry.known = true;
            // One texel more on each side: linear filtering reads the neighbours of a covered
            // texel, so fragments sampling there are not clear.
            entry.box = {float(left - 1) / float(w), float(top - 1) / float(h), float(right + 2) / float(w),
                         float(bottom + 2) / float(h)};
        }
        found = entries.emplace(key, entry).first;
    }
    if (!found->second.known) return false;
    const SUvBox& opaque = found->second.box;
    box = {std::max(opaque.u0, uMin), std::max(opaque.v0, vMin), std::min(opaque.u1, uMax), std::min(opaque.v1, vMax)};
    if (box.u0 > box.u1 || box.v0 > box.v1) box = {uMin, vMin, uMin, vMin}; // nothing inside: a point
    return true;
}

} // namespace Xal
