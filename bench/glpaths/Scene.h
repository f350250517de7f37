#pragma once
// The sprites every form draws: 2x2-pixel squares of one 64x64 texture, each at a new
// position every frame. Positions move in sixteenths of a pixel so that every form's
// vertex arithmetic is exact and the forms can be compared pixel for pixel.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace glpaths {

inline constexpr int kWidth = 1024;
inline constexpr int kHeight = 768;
inline constexpr int kTextureSide = 64;
inline constexpr float kSide = 2.0f;

struct SSprite {
    float x = 0.0f; // top-left corner, pixels, y down
    float y = 0.0f;
    uint16_t u = 0; // top-left texel of a kSide x kSide rect
    uint16_t v = 0;
    uint32_t color = 0xFFFFFFFFu; // 0xAARRGGBB
};

class CScene {
public:
    explicit CScene(int count);
    // Positions for frame number frame: the same frame number gives the same picture.
    void Update(int frame);
    const std::vector<SSprite>& Sprites() const { return sprites; }
    int Count() const { return int(sprites.size()); }

private:
    struct SMotion {
        int32_t x16, y16, dx16, dy16;
    };
    std::vector<SSprite> sprites;
    std::vector<SMotion> motion;
};

// The texture's texels, 0xAARRGGBB; a fixed pattern with varying alpha.
std::vector<uint32_t> MakeTexturePixels();

} // namespace glpaths
