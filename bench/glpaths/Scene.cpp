/*
 * Supplies the moving sprites and the texture pixels that the benchmark forms draw, using no clock
 * or random source. The constructor derives each sprite's texel corner, colour, start and speed
 * from a bit-mixing hash of its index. Update then computes positions straight from the frame
 * number, so frames may be asked for in any order; until its first call the positions are zero.
 */
#include "bench/glpaths/Scene.h"

#include <algorithm>

namespace glpaths {

namespace {

uint32_t Hash(uint32_t value)
{
    value ^= value >> 16;
    value *= 0x7feb352dU;
    value ^= value >> 15;
    value *= 0x846ca68bU;
    value ^= value >> 16;
    return value;
}


} // namespace

CScene::CScene(int count, int side)
    : side(side), rangeX16((kWidth - side) * 16), rangeY16((kHeight - side) * 16), sprites(size_t(count)),
      motion(size_t(count))
{
    for (int i = 0; i < count; ++i) {
        const uint32_t h = Hash(uint32_t(i) + 1);
        const uint32_t g = Hash(h);
        SSprite& sprite = sprites[size_t(i)];
        sprite.u = uint16_t(std::min<uint32_t>((h % 32) * 2, uint32_t(kTextureSide - side)));
        sprite.v = uint16_t(std::min<uint32_t>(((h >> 8) % 32) * 2, uint32_t(kTextureSide - side)));
        // Translucent, so that the drawing order and the blend show in the picture.
        sprite.color = 0x80000000u | (0x40000000u & g) | (g & 0x00FFFFFFu) | 0x00404040u;
        motion[size_t(i)] = {int32_t(g % uint32_t(rangeX16)), int32_t((g >> 7) % uint32_t(rangeY16)),
                             int32_t(h % 61) - 30, int32_t((h >> 16) % 61) - 30};
    }
}

void CScene::Update(int frame)
{
    for (size_t i = 0; i < sprites.size(); ++i) {
        const SMotion& m = motion[i];
        int32_t x = (m.x16 + m.dx16 * frame) % rangeX16;
        int32_t y = (m.y16 + m.dy16 * frame) % rangeY16;
        // C++ remainders keep the dividend's sign, so a negative one needs a range added: with
        // side 2, start 10 and speed -30, frame 1 gives -20, then 16332, which is pixel 1020.75.
        if (x < 0) x += rangeX16;
        if (y < 0) y += rangeY16;
        sprites[i].x = float(x) / 16.0f;
        sprites[i].y = float(y) / 16.0f;
    }
}

std::vector<uint32_t> MakeTexturePixels()
{
    std::vector<uint32_t> pixels(size_t(kTextureSide) * kTextureSide);
    for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = 0x80000000u | (Hash(uint32_t(i) + 99) & 0x7FFFFFFFu);
    return pixels;
}

} // namespace glpaths
