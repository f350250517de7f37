/*
 * Turns a parsed BMFont XML tree into an SFont and answers glyph and kerning lookups on it.
 * ReadBmFont fills the glyph and kerning vectors first, then builds the two indexes from them, so
 * code that changes either vector afterwards must rebuild the matching index. Mismatches in the
 * file are logged and reading goes on; only a wrong root element makes it return false, before the
 * font is touched.
 */
#include "Engine/text/BmFont.h"

#include "Engine/core/Log.h"
#include "Engine/core/XmlAttributes.h"

#include <algorithm>
#include <pugixml.hpp>

namespace Xal {

namespace {

// The file's own count, compared with what the file really lists.
void CheckCount(const std::string& name, const char* what, int said, size_t found)
{
    if (said != int(found))
        Info("Font %s: %s count is %d but the file lists %d", name.c_str(), what, said, int(found));
}

} // namespace

// Searches the half-open range [low, high). With ids 32, 65, 66 and a search for 66, middle 1
// holds 65, so low becomes 2, and middle 2 matches. An empty font gives -1 at once.
int SFont::SearchGlyph(char16_t id) const
{
    size_t low = 0, high = glyphs.size();
    while (low < high) {
        const size_t middle = (low + high) / 2;
        if (glyphs[middle].id == id) return int(middle);
        if (glyphs[middle].id < id) low = middle + 1;
        else high = middle;
    }
    return -1;
}

namespace {
// Packs two 16-bit ids into one key: 65 and 86 give 0x00410056. The mask keeps a negative second
// from disturbing the half that holds first.
uint32_t PairKey(int first, int second) { return (uint32_t(first) << 16) ^ uint32_t(second & 0xFFFF); }
} // namespace

void SFont::IndexGlyphs()
{
    glyphIndex.clear();
    int largest = -1;
    for (const SGlyph& g : glyphs) largest = std::max(largest, int(g.id));
    // The table keeps what the search answers, also for fonts listing glyphs out of order.
    glyphIndex.resize(size_t(largest + 1));
    // The counter is an int because a char16_t would wrap at 0xFFFF and never pass a largest id of
    // 65535. Gaps between ids are stored as -1.
    for (int id = 0; id <= largest; ++id) glyphIndex[size_t(id)] = SearchGlyph(char16_t(id));
}

void SFont::IndexKernings()
{
    kerningIndex.clear();
    for (const SKerning& pair : kernings)
        if (pair.first >= 0 && pair.first <= 0xFFFF && pair.second >= 0 && pair.second <= 0xFFFF)
            kerningIndex.try_emplace(PairKey(pair.first, pair.second), pair.amount); // the first pair wins
}

int SFont::Kerning(int first, int second) const
{
    if (kernings.empty()) return 0;
    // The index is empty before IndexKernings has run, or when no pair fits 16 bits; the scan
    // below then answers, also with the first match.
    if (!kerningIndex.empty()) {
        auto it = kerningIndex.find(PairKey(first, second));
        return it == kerningIndex.end() ? 0 : it->second;
    }
    for (const SKerning& pair : kernings)
        if (pair.first == first && pair.second == second) return pair.amount;
    return 0;
}

bool ReadBmFont(const pugi::xml_node& root, const std::string& name, SFont& font)
{
    if (std::string_view(root.name()) != "font") {
        Info("Font %s: the description has no 'font' root", name.c_str());
        return false;
    }
    // The page size comes from the second element, "common".
    pugi::xml_node common = root.first_child();
    while (common && common.type() != pugi::node_element) common = common.next_sibling();
    // A null node is harmless in pugixml: its name is empty, so a missing second element ends in
    // the lookup by name below.
    common = common.next_sibling();
    while (common && common.type() != pugi::node_element) common = common.next_sibling();
    if (std::string_view(common.name()) != "common") {
        Info("Font %s: no 'common' element after 'info'", name.c_str());
        common = root.child("common");
    }
    // The floor of 1 keeps the texture coordinate divisions below from dividing by zero.
    const float scaleW = std::max(1.0f, Attr::Float(common, "scaleW", 1.0f));
    const float scaleH = std::max(1.0f, Attr::Float(common, "scaleH", 1.0f));
    font.lineHeight = Attr::TruncateToInt(Attr::Float(common, "lineHeight"));
    font.halfSize = Attr::TruncateToInt(double(Attr::Float(root.child("info"), "size")) * 0.5);

    const pugi::xml_node chars = root.child("chars");
    font.glyphs.clear();
    bool sorted = true;
    for (pugi::xml_node c : chars.children("char")) {
        SGlyph g;
        const int id = Attr::Int(c, "id");
        // Checked before narrowing, since 65601 would otherwise be stored as 65 and pass for
        // another character.
        if (id < 0 || id > 0xFFFF) {
            Info("Font %s: character id %d is outside 16 bits, skipped", name.c_str(), id);
            continue;
        }
        g.id = uint16_t(id);
        const float x = Attr::Float(c, "x"), y = Attr::Float(c, "y");
        g.width = Attr::Float(c, "width");
        g.height = Attr::Float(c, "height");
        g.xoffset = Attr::Int(c, "xoffset");
        g.yoffset = Attr::Int(c, "yoffset");
        g.xadvance = Attr::Int(c, "xadvance");
        // With x 10, width 20 and scaleW 256, u0 is 9.5/256 and u1 is 30.5/256.
        g.u0 = x / scaleW - 0.5f / scaleW;
        g.v0 = y / scaleH - 0.5f / scaleH;
        g.u1 = (x + g.width) / scaleW + 0.5f / scaleW;
        g.v1 = (y + g.height) / scaleH + 0.5f / scaleH;
        g.index = int(font.glyphs.size());
        // Comparing neighbours is enough to prove the whole list ascending; a repeated id also
        // counts as unsorted.
        if (!font.glyphs.empty() && font.glyphs.back().id >= g.id) sorted = false;
        font.glyphs.push_back(g);
    }
    // A space is laid out by the font's space width, not drawn: its advance is that width.
    for (const SGlyph& glyph : font.glyphs)
        if (glyph.id == u' ' && glyph.xadvance > 0) font.spaceWidth = glyph.xadvance;
    font.glyphCount = Attr::Int(chars, "count");
    CheckCount(name, "chars", font.glyphCount, font.glyphs.size());
    // Once the mismatch is reported, the real size replaces the file's number.
    font.glyphCount = int(font.glyphs.size());
    if (!sorted) Info("Font %s: characters are not in ascending id order; some will not be found", name.c_str());

    const pugi::xml_node kernings = root.child("kernings");
    font.kernings.clear();
    for (pugi::xml_node k : kernings.children("kerning"))
        font.kernings.push_back({Attr::Int(k, "first"), Attr::Int(k, "second"), Attr::Int(k, "amount")});
    font.kerningCount = Attr::Int(kernings, "count");
    if (kernings) CheckCount(name, "kernings", font.kerningCount, font.kernings.size());
    font.kerningCount = int(font.kernings.size());
    font.IndexKernings();
    font.IndexGlyphs();
    return true;
}

} // namespace Xal
