#pragma once
// The sprites every form draws: squares (2x2 pixels unless asked) of one 64x64 texture, each at a new
// position every frame. Positions move in sixteenths of a pixel so that every form's
// vertex arithmetic is exact and the forms can be compared pixel for pixel.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace glpaths {

inline constexpr int kWidth = 1024;
inline constexpr int kHeight = 768;
inline constexpr int kTextureSide = 64;

struct SSprite {
    float x = 0.0f; // top-left corner, pixels, y down
    float y = 0.0f;
    uint16_t u = 0; // top-left texel of a side x side rect
    uint16_t v = 0;
    uint32_t color = 0xFFFFFFFFu; // 0xAARRGGBB
};

class CScene {
public:
    // side: the squares' side in pixels, from 1 to 64.
    CScene(int count, int side);
    // Positions for frame number frame: the same frame number gives the same picture.
    void Update(int frame);
    const std::vector<SSprite>& Sprites() const { return sprites; }
    int Count() const { return int(sprites.size()); }
    float Side() const { return float(side); }

private:
    struct SMotion {
        int32_t x16, y16, dx16, dy16;
    };
    int side;
    int32_t rangeX16, rangeY16;
    std::vector<SSprite> sprites;
    std::vector<SMotion> motion;
};

// The texture's texels, 0xAARRGGBB; a fixed pattern with varying alpha.
std::vector<uint32_t> MakeTexturePixels();

} // namespace glpaths
