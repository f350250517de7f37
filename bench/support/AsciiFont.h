#pragma once
// A font of the printable ASCII characters, 9 x 14 pixel cells in rows of 25 on one
// 256 x 256 glyph page at texturePath, for benchmarks that lay text out.
#include "Engine/text/BmFont.h"

#include <string>

namespace bench {

inline Xal::SFont AsciiFont(const std::string& texturePath)
{
    constexpr float kPage = 256.0f;
    Xal::SFont font;
    for (char16_t id = 33; id < 127; ++id) {
        Xal::SGlyph glyph;
        glyph.id = id;
        const float x = float(((id - 33) % 25) * 10), y = float(((id - 33) / 25) * 16);
        glyph.u0 = x / kPage;
        glyph.v0 = y / kPage;
        glyph.u1 = (x + 9.0f) / kPage;
        glyph.v1 = (y + 14.0f) / kPage;
        glyph.width = 9;
        glyph.height = 14;
        glyph.xadvance = 10;
        glyph.index = int(font.glyphs.size());
        font.glyphs.push_back(glyph);
    }
    font.lineHeight = 18;
    font.halfSize = 7;
    font.texturePath = texturePath;
    return font;
}

} // namespace bench
