// xal-fontbake: bakes a TrueType font into the bitmap font the engine draws labels with:
// a BMFont XML description plus one RGBA glyph page (white glyphs, optionally with a dark
// outline baked around them), and writes the font list "xml/fonts.xml" that registers
// every baked font under its name.
#include "tools/content/atlas/Packer.h"
#include "tools/content/common/Image.h"
#include "tools/content/common/Text.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_GLYPH_H
#include FT_STROKER_H

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Latin, Latin-1, Cyrillic and the punctuation our texts use. A character outside these
// ranges is skipped by the labels, so every text in the string table must stay inside.
const std::pair<unsigned, unsigned> kRanges[] = {
    {0x20, 0x7e}, {0xa0, 0xff}, {0x400, 0x45f}, {0x2013, 0x2014}, {0x2018, 0x201e}, {0x2026, 0x2026},
    {0x20ac, 0x20ac}, {0x2116, 0x2116}};

// One "font" line of the manifest. A stroke of 0 means no outline, and then the glyphs are plain
// white.
struct SFontSpec {
    std::string name;
    std::string file;
    int size = 0;
    int stroke = 0;
    uint8_t strokeRgb[3] = {43, 27, 14};
};

// One baked character. Compose fills the picture and offsets, while x and y get their values only
// after packing. A character without ink, such as the space, keeps an empty image but still has
// its advance.
struct SGlyph {
    unsigned id = 0;
    content::SImage image;
    int xoffset = 0, yoffset = 0, xadvance = 0;
    int x = 0, y = 0;
};

void PrintUsage()
{
    std::printf(
        "usage: xal-fontbake --manifest FONTS.txt --name NAME --out-dir DIR [--font-dir DIR]\n"
        "       xal-fontbake --manifest FONTS.txt --fonts-xml OUT.xml [--path-prefix fonts/]\n"
        "\n"
        "The manifest holds one line per font:\n"
        "  font name=minion_bold_20 file=DejaVuSans-Bold.ttf size=20 [stroke=2] [stroke_color=2b1b0e]\n"
        "size is the pixel height of the em, stroke the width in pixels of a dark outline baked\n"
        "around white glyphs (0 = none). The first form writes DIR/NAME.xml (BMFont XML: info,\n"
        "common, pages, chars sorted by id, kernings) and DIR/NAME.png (RGBA). Each glyph\n"
        "picture starts at the pen position (xoffset 0), so readers that ignore xoffset place\n"
        "it right too. The second form writes the font list naming PREFIX+NAME.xml/.png.\n"
        "Font files are looked up in --font-dir (default /usr/share/fonts/truetype/dejavu).\n");
}

// Appends to fonts and stops at the first bad line, so the list is complete only when the result
// is true.
bool LoadManifest(const std::string& path, std::vector<SFontSpec>& fonts, std::string& error)
{
    std::string text;
    if (!content::ReadTextFile(path, text)) {
        error = "cannot read " + path;
        return false;
    }
    std::vector<content::SDirective> lines;
    if (!content::ParseDirectives(text, lines, error)) return false;
    for (const auto& d : lines) {
        if (d.word != "font") {
            error = "line " + std::to_string(d.line) + ": unknown directive " + d.word;
            return false;
        }
        SFontSpec spec;
        spec.name = d.Text("name");
        spec.file = d.Text("file");
        double size = 0, stroke = 0;
        // Missing numbers become 0. For stroke that is valid, but for size it falls below 4 and is
        // refused by the range check below.
        if (!d.Number("size", 0, size, error) || !d.Number("stroke", 0, stroke, error)) return false;
        // Clamped before the conversion: a huge number must not overflow an int.
        spec.size = int(std::clamp(size, -1.0, 1000.0));
        // The clamp limits lie outside the accepted ranges, so a clamped value is still refused
        // later. Fractions are cut off: size 20.9 becomes 20.
        spec.stroke = int(std::clamp(stroke, -1.0, 1000.0));
        const std::string color = d.Text("stroke_color", "2b1b0e");
        unsigned r = 0, g = 0, b = 0;
        // Each pair of digits is one channel: 2b1b0e gives 43, 27, 14, the same as the default in
        // SFontSpec.
        if (color.size() != 6 || std::sscanf(color.c_str(), "%2x%2x%2x", &r, &g, &b) != 3) {
            error = "line " + std::to_string(d.line) + ": stroke_color must be six hex digits";
            return false;
        }
        spec.strokeRgb[0] = uint8_t(r), spec.strokeRgb[1] = uint8_t(g), spec.strokeRgb[2] = uint8_t(b);
        if (spec.name.empty() || spec.file.empty() || spec.size < 4 || spec.size > 256 || spec.stroke < 0 ||
            spec.stroke > 16) {
            error = "line " + std::to_string(d.line) + ": a font needs name, file, size 4..256, stroke 0..16";
            return false;
        }
        fonts.push_back(spec);
    }
    return true;
}

// Fill (white) over the outline (stroke colour), straight alpha.
void Compose(const SFontSpec& spec, const FT_Bitmap* fill, int fillLeft, int fillTop, const FT_Bitmap* border,
             int borderLeft, int borderTop, SGlyph& glyph, int base)
{
    // FreeType measures from the pen on the baseline with y upwards: left is the first column, top
    // the height of the upper edge. A bitmap with top 15 and 18 rows therefore ends at -3, below
    // the baseline.
    int left = fillLeft, top = fillTop;
    int right = fillLeft + int(fill->width), bottom = fillTop - int(fill->rows);
    // The outline usually reaches further than the fill, so the picture takes the union of both
    // boxes.
    if (border && border->width > 0) {
        left = std::min(left, borderLeft);
        top = std::max(top, borderTop);
        right = std::max(right, borderLeft + int(border->width));
        bottom = std::min(bottom, borderTop - int(border->rows));
    }
    // The picture starts at the pen (a positive left bearing becomes transparent columns).
    const int start = std::min(left, 0);
    // With left 2 and right 12 the picture starts at 0 and is 12 wide, its first two columns
    // empty. With left -2 it starts at -2, is 14 wide, and the xoffset carries the -2.
    const int width = std::max(right - start, 0), height = std::max(top - bottom, 0);
    glyph.xoffset = start;
    // Turns the upward height into a distance down from the top of the line: base 21 and top 15
    // give 6.
    glyph.yoffset = base - top;
    // A glyph without ink leaves its image at 0x0, which Bake uses to keep it off the page.
    if (right <= left || width == 0 || height == 0) return;
    glyph.image = content::SImage(width, height);
    // Reads 0 outside the bitmap, so fill and outline can both be sampled over the shared box
    // although their sizes differ. Rows are pitch bytes apart, which may be more than the width.
    auto sample = [](const FT_Bitmap* b, int col, int row) -> int {
        if (!b || col < 0 || row < 0 || col >= int(b->width) || row >= int(b->rows)) return 0;
        return b->buffer[row * b->pitch + col];
    };
    for (int cy = 0; cy < height; ++cy) {
        for (int cx = 0; cx < width; ++cx) {
            // Goes from picture coordinates back to FreeType's, with y upwards; subtracting y from
            // a bitmap's top then gives its row.
            const int x = start + cx, y = top - cy;
            const double af = sample(fill, x - fillLeft, fillTop - y) / 255.0;
            const double as = border ? sample(border, x - borderLeft, borderTop - y) / 255.0 : 0.0;
            // The usual "over" blend. Half-covered fill (0.5) over full outline (1.0) gives alpha
            // 1, and with stroke red 43 a red of 127.5 + 21.5 = 149.
            const double a = af + as * (1.0 - af);
            uint8_t* p = glyph.image.At(cx, cy);
            for (int c = 0; c < 3; ++c) {
                // Fully transparent pixels still get the outline colour, or white without one, so
                // texture filtering at the glyph's edge does not mix in black.
                const double back = border ? spec.strokeRgb[c] : 255.0;
                // Dividing by the combined alpha keeps the colour straight rather than
                // premultiplied, as SImage requires.
                const double value = a > 0 ? (255.0 * af + spec.strokeRgb[c] * as * (1.0 - af)) / a : back;
                p[c] = uint8_t(std::lround(std::clamp(value, 0.0, 255.0)));
            }
            p[3] = uint8_t(std::lround(a * 255.0));
        }
    }
}

// Renders every character of kRanges that the font has, packs the pictures on one page, and writes
// the page and its description. FreeType objects are plain handles, so the body sits in a loop
// that runs once: each failure sets error and breaks out to the shared cleanup at the end.
bool Bake(const SFontSpec& spec, const std::string& fontDir, const std::string& outDir, std::string& error)
{
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0) {
        error = "cannot start FreeType";
        return false;
    }
    FT_Face face = nullptr;
    FT_Stroker stroker = nullptr;
    const std::string path = (fs::path(fontDir) / spec.file).string();
    bool ok = false;
    do {
        if (FT_New_Face(library, path.c_str(), 0, &face) != 0) {
            error = "cannot open font " + path;
            break;
        }
        // A width of 0 tells FreeType to use the same value as the height.
        if (FT_Set_Pixel_Sizes(face, 0, FT_UInt(spec.size)) != 0) {
            error = "font " + path + " cannot be scaled";
            break;
        }
        if (spec.stroke > 0) {
            // The stroker takes its radius in 1/64 pixel, so stroke 2 is passed as 128 and the
            // outline grows 2 pixels outwards.
            FT_Stroker_New(library, &stroker);
            FT_Stroker_Set(stroker, spec.stroke * 64, FT_STROKER_LINECAP_ROUND, FT_STROKER_LINEJOIN_ROUND, 0);
        }
        // Face metrics are also in 1/64 pixel and are rounded up: 1188 becomes 18.56 and then 19.
        // With stroke 2 the baseline lies at 21, leaving room for the outline above, and the line
        // grows by the stroke on both sides.
        const int ascender = int(std::ceil(face->size->metrics.ascender / 64.0));
        const int base = ascender + spec.stroke;
        const int lineHeight = int(std::ceil(face->size->metrics.height / 64.0)) + 2 * spec.stroke;

        std::vector<SGlyph> glyphs;
        for (auto [first, last] : kRanges) {
            for (unsigned code = first; code <= last; ++code) {
                const FT_UInt index = FT_Get_Char_Index(face, code);
                // Index 0 is the font's "missing glyph" box. Skipping it leaves the character out
                // of the description instead of baking the box.
                if (index == 0) continue;
                // Embedded bitmaps are refused because the stroker needs outlines.
                if (FT_Load_Glyph(face, index, FT_LOAD_NO_BITMAP) != 0) continue;
                SGlyph glyph;
                glyph.id = code;
                // An outlined glyph steps on by its outline width too, so outlines do not cover the
                // neighbouring letters.
                glyph.xadvance = int(std::lround(face->glyph->advance.x / 64.0)) + spec.stroke;
                FT_Glyph fill = nullptr, border = nullptr;
                // Takes a copy out of the face's glyph slot, which the next load overwrites. The
                // copy is ours and must be freed.
                if (FT_Get_Glyph(face->glyph, &fill) != 0) continue;
                // Strokes a second copy, because the fill is still needed. The false picks the
                // outside border, whose filled shape also covers the letter itself, and so Compose
                // lays the fill on top. If stroking fails, the copy is freed and the letter is
                // baked without an outline.
                if (stroker && FT_Glyph_Copy(fill, &border) == 0 &&
                    FT_Glyph_StrokeBorder(&border, stroker, false, true) != 0) {
                    FT_Done_Glyph(border);
                    border = nullptr;
                }
                // The last argument makes FreeType free the outline glyph and put a bitmap glyph
                // in its place, which the casts below depend on.
                FT_Glyph_To_Bitmap(&fill, FT_RENDER_MODE_NORMAL, nullptr, true);
                if (border) FT_Glyph_To_Bitmap(&border, FT_RENDER_MODE_NORMAL, nullptr, true);
                auto* f = reinterpret_cast<FT_BitmapGlyph>(fill);
                auto* b = reinterpret_cast<FT_BitmapGlyph>(border);
                Compose(spec, &f->bitmap, f->left, f->top, b ? &b->bitmap : nullptr, b ? b->left : 0,
                        b ? b->top : 0, glyph, base);
                // Freed only now, since Compose reads straight from the bitmaps of both glyphs.
                FT_Done_Glyph(fill);
                if (border) FT_Done_Glyph(border);
                // The ranges are listed in ascending order, so glyphs, and with them the chars in
                // the XML, end up sorted by id without a sort. A new range must keep that order.
                glyphs.push_back(std::move(glyph));
            }
        }

        std::vector<content::SPackItem> items;
        // Only glyphs with ink are packed. The id carries the glyph's index; adding 100000 gives
        // all ids six digits, so they order the same as text and as numbers.
        for (size_t i = 0; i < glyphs.size(); ++i)
            if (glyphs[i].image.width > 0)
                items.push_back({std::to_string(100000 + i), glyphs[i].image.width, glyphs[i].image.height});
        int pageW = 0, pageH = 0;
        // One transparent pixel around each glyph: the engine widens glyph rectangles by
        // half a texel and must sample only emptiness there.
        if (!content::Pack(items, 1, 2048, pageW, pageH)) {
            error = "glyphs do not fit on a 2048x2048 page";
            break;
        }
        content::SImage page(pageW, pageH);
        // The whole page gets the colour of the glyph edges while its alpha stays 0, for the same
        // filtering reason as in Compose; the gaps between glyphs are sampled too.
        const uint8_t clear[3] = {uint8_t(spec.stroke ? spec.strokeRgb[0] : 255),
                                  uint8_t(spec.stroke ? spec.strokeRgb[1] : 255),
                                  uint8_t(spec.stroke ? spec.strokeRgb[2] : 255)};
        for (int y = 0; y < pageH; ++y)
            for (int x = 0; x < pageW; ++x) std::copy(clear, clear + 3, page.At(x, y));
        for (const auto& item : items) {
            // Recovers the glyph from the id, so the copy does not depend on the order of the
            // items after packing.
            SGlyph& g = glyphs[size_t(std::stoi(item.id) - 100000)];
            g.x = item.x;
            g.y = item.y;
            for (int y = 0; y < g.image.height; ++y)
                std::copy(g.image.At(0, y), g.image.At(0, y) + g.image.width * 4, page.At(item.x, item.y + y));
        }

        std::string kernings;
        int kerningCount = 0;
        if (FT_HAS_KERNING(face)) {
            // Tries every ordered pair of baked characters, since the kerning of "AV" and "VA" is
            // stored separately. The time grows with the square of the character count.
            for (const auto& a : glyphs) {
                for (const auto& b : glyphs) {
                    FT_Vector delta{};
                    if (FT_Get_Kerning(face, FT_Get_Char_Index(face, a.id), FT_Get_Char_Index(face, b.id),
                                       FT_KERNING_DEFAULT, &delta) != 0)
                        continue;
                    // From 1/64 pixel to whole pixels: -64 becomes -1, while -20 rounds to 0 and
                    // is dropped, as a pair that is not listed needs no shift.
                    const long amount = std::lround(delta.x / 64.0);
                    if (amount == 0) continue;
                    kernings += "    <kerning first=\"" + std::to_string(a.id) + "\" second=\"" +
                                std::to_string(b.id) + "\" amount=\"" + std::to_string(amount) + "\"/>\n";
                    ++kerningCount;
                }
            }
        }

        // Either name may be null in a font, and building a std::string from null is undefined.
        const std::string family = std::string(face->family_name ? face->family_name : "") +
                                   (face->style_name ? std::string(" ") + face->style_name : "");
        std::string xml = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<font>\n";
        xml += "  <info face=\"" + content::XmlEscape(family) + "\" size=\"" + std::to_string(spec.size) +
               "\" bold=\"" + ((face->style_flags & FT_STYLE_FLAG_BOLD) ? "1" : "0") + "\" italic=\"" +
               ((face->style_flags & FT_STYLE_FLAG_ITALIC) ? "1" : "0") +
               "\" charset=\"\" unicode=\"1\" stretchH=\"100\" smooth=\"1\" aa=\"1\" padding=\"0,0,0,0\" "
               "spacing=\"2,2\" outline=\"" + std::to_string(spec.stroke) + "\"/>\n";
        // Readers divide glyph positions by scaleW and scaleH to get texture coordinates, so these
        // must be the size of the page written below.
        xml += "  <common lineHeight=\"" + std::to_string(lineHeight) + "\" base=\"" + std::to_string(base) +
               "\" scaleW=\"" + std::to_string(pageW) + "\" scaleH=\"" + std::to_string(pageH) +
               "\" pages=\"1\" packed=\"0\"/>\n";
        xml += "  <pages>\n    <page id=\"0\" file=\"" + content::XmlEscape(spec.name) + ".png\"/>\n  </pages>\n";
        xml += "  <chars count=\"" + std::to_string(glyphs.size()) + "\">\n";
        // Characters without ink are listed too, with width and height 0, because the text still
        // has to advance over them.
        for (const auto& g : glyphs) {
            xml += "    <char id=\"" + std::to_string(g.id) + "\" x=\"" + std::to_string(g.x) + "\" y=\"" +
                   std::to_string(g.y) + "\" width=\"" + std::to_string(g.image.width) + "\" height=\"" +
                   std::to_string(g.image.height) + "\" xoffset=\"" + std::to_string(g.xoffset) +
                   "\" yoffset=\"" + std::to_string(g.yoffset) + "\" xadvance=\"" + std::to_string(g.xadvance) +
                   "\" page=\"0\" chnl=\"15\"/>\n";
        }
        xml += "  </chars>\n  <kernings count=\"" + std::to_string(kerningCount) + "\">\n" + kernings +
               "  </kernings>\n</font>\n";

        // The error code is not looked at: a directory that already exists is fine, and one that
        // could not be made shows up when the PNG cannot be opened.
        std::error_code ec;
        fs::create_directories(outDir, ec);
        const std::string stem = (fs::path(outDir) / spec.name).string();
        // WritePng fills in the error itself, while WriteFile only returns false, so the message
        // for the XML is made here.
        if (!content::WritePng(stem + ".png", page, error)) break;
        if (!content::WriteFile(stem + ".xml", xml)) {
            error = "cannot write " + stem + ".xml";
            break;
        }
        ok = true;
    } while (false);
    // The stroker and the face were created from the library and are released before it. Either
    // may still be null after an early break.
    if (stroker) FT_Stroker_Done(stroker);
    if (face) FT_Done_Face(face);
    FT_Done_FreeType(library);
    return ok;
}

} // namespace

int main(int argc, char** argv)
{
    std::string manifest, name, outDir, fontsXml, prefix = "fonts/";
    std::string fontDir = "/usr/share/fonts/truetype/dejavu";
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Steps i past the value, so the value is not read as an option. At the end of the line it
        // returns false, which is reported like an unknown argument.
        auto value = [&](std::string& into) {
            if (i + 1 >= argc) return false;
            into = argv[++i];
            return true;
        };
        if (arg == "--help" || arg == "-h") {
            PrintUsage();
            return 0;
        }
        bool ok = false;
        if (arg == "--manifest") ok = value(manifest);
        else if (arg == "--name") ok = value(name);
        else if (arg == "--out-dir") ok = value(outDir);
        else if (arg == "--fonts-xml") ok = value(fontsXml);
        else if (arg == "--path-prefix") ok = value(prefix);
        else if (arg == "--font-dir") ok = value(fontDir);
        if (!ok) {
            std::fprintf(stderr, "xal-fontbake: bad argument %s (see --help)\n", arg.c_str());
            // Exit code 2 means a wrong command line; 1 means that the work itself failed.
            return 2;
        }
    }
    // The two emptiness tests are equal when both or neither of --name and --fonts-xml are given,
    // so exactly one mode must be chosen. Baking also needs an output directory.
    if (manifest.empty() || (name.empty() == fontsXml.empty()) || (!name.empty() && outDir.empty())) {
        PrintUsage();
        return 2;
    }
    std::vector<SFontSpec> fonts;
    std::string error;
    if (!LoadManifest(manifest, fonts, error)) {
        std::fprintf(stderr, "xal-fontbake: %s: %s\n", manifest.c_str(), error.c_str());
        return 1;
    }
    // The list is built from the manifest alone; no font file is opened and the baked files need
    // not exist yet.
    if (!fontsXml.empty()) {
        std::string xml = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<fonts>\n";
        for (const auto& f : fonts) {
            // The prefix is put in front as it stands, so it must bring its own slash: "fonts/"
            // and minion_bold_20 give fonts/minion_bold_20.
            const std::string stem = content::XmlEscape(prefix + f.name);
            xml += "  <font name=\"" + content::XmlEscape(f.name) + "\" descPath=\"" + stem + ".xml\" texturePath=\"" +
                   stem + ".png\"/>\n";
        }
        xml += "</fonts>\n";
        if (!content::WriteFile(fontsXml, xml)) {
            std::fprintf(stderr, "xal-fontbake: cannot write %s\n", fontsXml.c_str());
            return 1;
        }
        return 0;
    }
    // Bakes the first font with this name and returns, so a second line with the same name is not
    // reached.
    for (const auto& f : fonts) {
        if (f.name != name) continue;
        if (!Bake(f, fontDir, outDir, error)) {
            std::fprintf(stderr, "xal-fontbake: %s: %s\n", name.c_str(), error.c_str());
            return 1;
        }
        return 0;
    }
    std::fprintf(stderr, "xal-fontbake: no font %s in %s\n", name.c_str(), manifest.c_str());
    return 1;
}
