#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace pugi {
class xml_node;
}

namespace Xal {

// One character of a bitmap font page.
struct SGlyph {
    int xoffset = 0;
    int yoffset = 0;
    int xadvance = 0;
    // Texture rectangle, widened by half a texel on each side.
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
    uint16_t id = 0;
    int index = 0;  // position in the file
    float width = 0;
    float height = 0;

    // How far the glyph moves the pen, summed as floats: both parts may be any int.
    float Advance() const { return float(xadvance) + float(xoffset); }
};

struct SKerning {
    int first = 0;
    int second = 0;
    int amount = 0;
};

// A bitmap font: its glyphs (looked up by id with a binary search, so the file must list
// them in ascending id order) and kerning pairs.
struct SFont {
    std::vector<SGlyph> glyphs;
    std::vector<SKerning> kernings;
    int glyphCount = 0;
    int kerningCount = 0;
    float letterSpacing = 1.0f;
    int halfSize = 0;
    int spaceWidth = 8;
    int lineHeight = 0;
    std::string texturePath;

    // Index of the glyph with this id, or -1: from the table IndexGlyphs made, else by
    // the binary search.
    int FindGlyph(char16_t id) const { return id < glyphIndex.size() ? glyphIndex[id] : SearchGlyph(id); }
    int SearchGlyph(char16_t id) const;
    // Tabulates FindGlyph for every id up to the largest glyph id (labels look up every
    // character each time their text changes).
    void IndexGlyphs();
    // Amount of the first kerning pair (first, second), else 0.
    int Kerning(int first, int second) const;
    // Indexes the kerning pairs for Kerning (fonts list thousands of pairs).
    void IndexKernings();

    std::unordered_map<uint32_t, int> kerningIndex;
    std::vector<int32_t> glyphIndex;
};

// Reads a BMFont XML description (root "font"). Problems (bad counts, glyphs out of id
// order, a missing "common" element) are reported with name and the font is still built
// from what could be read. False only when the root is not a font.
bool ReadBmFont(const pugi::xml_node& root, const std::string& name, SFont& font);

} // namespace Xal
