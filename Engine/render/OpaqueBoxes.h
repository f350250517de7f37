#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>

namespace Xal {

class CTexture;

// Where a picture's texels are not fully transparent: the smallest texel box holding
// every covered texel of a rectangle of a texture, widened by one texel for filtering.
// Drawn with source-alpha blending, what lies outside it leaves the screen as it was, so
// the batcher may treat the rest of the quad as empty. Found once per texture rectangle
// (texture pixels or file coverage) and kept.
class COpaqueBoxes {
public:
    struct SUvBox {
        float u0 = 0, v0 = 0, u1 = 0, v1 = 0; // u0 <= u1, v0 <= v1
    };
    // False when the box is not known: a rectangle too large to look at, a texture without
    // size, or nothing covered (which is more likely pixels not held than a clear picture).
    bool Find(const CTexture& texture, float u0, float v0, float u1, float v1, SUvBox& box);

    struct SKey {
        uint64_t serial, revision;
        int x0, y0, x1, y1;
        bool operator==(const SKey&) const = default;
    };
    struct SHash {
        size_t operator()(const SKey& k) const;
    };
private:
    struct SEntry {
        bool known = false;
        SUvBox box;
    };
    std::unordered_map<SKey, SEntry, SHash> entries;
};

} // namespace Xal
