/*
 * Runs the xal-fontbake tool on small manifests and on the game's own, then checks the XML and the
 * page it bakes. CheckFont holds the rules that a baked font must keep, such as element order,
 * true page size, ascending ids and gaps between glyphs, and returns the glyphs so that a test can
 * look for certain characters. The other tests cover the font list, the fonts the game names,
 * repeatable output and the refusal of bad manifests.
 */
#include "tests/integration/content/ContentTools.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

using namespace content_test;

namespace {

// A glyph's rectangle on the page in pixels, under its character code.
struct SGlyphRect {
    unsigned id;
    int x, y, w, h;
};

// Checks one baked font the way the engine's font reader relies on it; returns the glyphs.
std::vector<SGlyphRect> CheckFont(const std::string& xmlPath, const std::string& pngPath)
{
    // The checks here are EXPECT, because ASSERT needs a function that returns nothing. Work
    // therefore goes on after a failure, which pugixml allows: an empty node answers queries with
    // empty values.
    std::vector<SGlyphRect> glyphs;
    pugi::xml_document doc;
    EXPECT_TRUE(doc.load_file(xmlPath.c_str())) << xmlPath;
    const pugi::xml_node font = doc.document_element();
    EXPECT_STREQ(font.name(), "font");
    // Taken by position and not by name, so an element put before "info" makes the test fail.
    const pugi::xml_node first = font.first_child();
    EXPECT_STREQ(first.name(), "info");
    EXPECT_GT(first.attribute("size").as_int(), 0);
    const pugi::xml_node common = first.next_sibling();
    EXPECT_STREQ(common.name(), "common"); // the reader takes the second child as "common"
    const SPng page = ReadPng(pngPath);
    EXPECT_TRUE(page.Ok()) << pngPath;
    const int width = page.image.width, height = page.image.height;
    // Glyph positions are pixels on a page of this size, so a description that disagrees with the
    // PNG would shift or scale all of them.
    EXPECT_EQ(common.attribute("scaleW").as_int(), width);
    EXPECT_EQ(common.attribute("scaleH").as_int(), height);
    EXPECT_GT(common.attribute("lineHeight").as_int(), first.attribute("size").as_int());

    const pugi::xml_node chars = font.child("chars");
    for (pugi::xml_node c : chars.children("char")) {
        SGlyphRect g{c.attribute("id").as_uint(), c.attribute("x").as_int(), c.attribute("y").as_int(),
                     c.attribute("width").as_int(), c.attribute("height").as_int()};
        // Strictly greater also rules out the same character twice.
        if (!glyphs.empty()) {
            EXPECT_GT(g.id, glyphs.back().id) << "chars must ascend by id";
        }
        EXPECT_GE(g.x, 0);
        EXPECT_GE(g.y, 0);
        EXPECT_LE(g.x + g.w, width) << g.id;
        EXPECT_LE(g.y + g.h, height) << g.id;
        // pugixml reads a missing attribute as 0, so a glyph without an advance fails here too.
        EXPECT_GT(c.attribute("xadvance").as_int(), 0) << g.id;
        glyphs.push_back(g);
    }
    // The stated count must agree with the elements really present; the same goes for the kernings
    // below.
    EXPECT_EQ(chars.attribute("count").as_int(), int(glyphs.size()));
    const pugi::xml_node kernings = font.child("kernings");
    EXPECT_EQ(kernings.attribute("count").as_int(), int(std::distance(kernings.children("kerning").begin(),
                                                                      kernings.children("kerning").end())));

    // The engine samples half a texel around each rectangle: that ring must not reach
    // into any other glyph.
    for (size_t i = 0; i < glyphs.size(); ++i)
        for (size_t j = i + 1; j < glyphs.size(); ++j) {
            const auto &a = glyphs[i], &b = glyphs[j];
            // A glyph without width, as a space may be, draws nothing and has no texels to keep
            // apart.
            if (a.w == 0 || b.w == 0) continue;
            // One free texel is enough: a glyph at x 10 with width 5 ends at 15, so the next may
            // start at 16, and the two half-texel rings meet at 15.5. A gap on one axis suffices.
            const bool apart = a.x + a.w + 1 <= b.x || b.x + b.w + 1 <= a.x || a.y + a.h + 1 <= b.y || b.y + b.h + 1 <= a.y;
            EXPECT_TRUE(apart) << a.id << " touches " << b.id;
        }
    return glyphs;
}

bool Has(const std::vector<SGlyphRect>& glyphs, unsigned id)
{
    for (const auto& g : glyphs)
        if (g.id == id) return true;
    return false;
}

TEST(FontBakeTool, BakesLatinAndCyrillicIntoBmFontXmlAndRgbaPage)
{
    CScratch s;
    s.Write("fonts.txt", "font name=outlined file=DejaVuSans-Bold.ttf size=20 stroke=2\n"
                         "font name=plain file=DejaVuSans.ttf size=14\n");
    for (const char* name : {"outlined", "plain"}) {
        // --name bakes one font of the manifest per run, and Path("") is the scratch folder
        // itself.
        const SRun run = RunTool("xal-fontbake", {"--manifest", s.Path("fonts.txt"), "--name", name, "--out-dir", s.Path("")});
        ASSERT_EQ(run.exitCode, 0) << run.output;
        const auto glyphs = CheckFont(s.Path(std::string(name) + ".xml"), s.Path(std::string(name) + ".png"));
        // Space, A, z and é stand for Latin, and U+0410 and U+042F are the first and last Russian
        // capitals. U+0401 and U+0451, the letter Ё in both cases, lie outside the main alphabet
        // block and are easily left out of a range. The dash U+2014 and the quote U+00AB cover
        // punctuation beyond ASCII.
        for (unsigned id : {32u, 65u, 122u, 0xe9u, 0x401u, 0x410u, 0x42fu, 0x451u, 0x2014u, 0xabu})
            EXPECT_TRUE(Has(glyphs, id)) << name << " lacks " << id;
    }
    // White glyphs with alpha; the outlined font has dark pixels around them.
    const std::vector<uint8_t> plain = ReadPng(s.Path("plain.png")).image.bgra;
    // Adds 1 for each texel whose four bytes are all 255.
    int opaqueWhite = 0;
    for (size_t i = 0; i < plain.size(); i += 4)
        opaqueWhite += plain[i] == 255 && plain[i + 1] == 255 && plain[i + 2] == 255 && plain[i + 3] == 255;
    EXPECT_GT(opaqueWhite, 100);
    const std::vector<uint8_t> outlined = ReadPng(s.Path("outlined.png")).image.bgra;
    int dark = 0;
    // Offset 2 is red in the B, G, R, A order. Asking for full alpha keeps the colour stored under
    // clear or half-clear texels from passing as outline.
    for (size_t i = 0; i < outlined.size(); i += 4) dark += outlined[i + 3] == 255 && outlined[i + 2] < 80;
    EXPECT_GT(dark, 100);
}

TEST(FontBakeTool, WritesTheFontListOfTheManifest)
{
    CScratch s;
    // The first line also checks that the tool passes over manifest comments.
    s.Write("fonts.txt", "# comment\nfont name=a file=DejaVuSans.ttf size=12\nfont name=b file=DejaVuSans.ttf size=16\n");
    ASSERT_EQ(RunTool("xal-fontbake", {"--manifest", s.Path("fonts.txt"), "--fonts-xml", s.Path("fonts.xml")}).exitCode, 0);
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_file(s.Path("fonts.xml").c_str()));
    std::vector<std::string> seen;
    for (pugi::xml_node f : doc.document_element().children("font")) {
        const std::string name = f.attribute("name").value();
        // The list goes to the scratch root, yet its paths start with fonts/, so they must not be
        // derived from where the list is written.
        EXPECT_EQ(std::string(f.attribute("descPath").value()), "fonts/" + name + ".xml");
        EXPECT_EQ(std::string(f.attribute("texturePath").value()), "fonts/" + name + ".png");
        seen.push_back(name);
    }
    // Comparing whole lists demands manifest order and no extra or repeated font.
    EXPECT_EQ(seen, (std::vector<std::string>{"a", "b"}));
}

TEST(FontBakeTool, GameManifestNamesTheFontsTheCodeUses)
{
    CScratch s;
    const std::string manifest = SourceDir() + "/data/fonts/fonts.txt";
    ASSERT_EQ(RunTool("xal-fontbake", {"--manifest", manifest, "--fonts-xml", s.Path("fonts.xml")}).exitCode, 0);
    const std::string list = ReadFile(s.Path("fonts.xml"));
    for (const char* name : {"minion_bold_20", "minion_bold_20_nstroke", "title_font"}) {
        // The closing quote belongs to the search: without it minion_bold_20 would also be found
        // inside minion_bold_20_nstroke.
        EXPECT_NE(list.find(std::string("name=\"") + name + "\""), std::string::npos) << name;
        ASSERT_EQ(RunTool("xal-fontbake", {"--manifest", manifest, "--name", name, "--out-dir", s.Path("")}).exitCode, 0);
        CheckFont(s.Path(std::string(name) + ".xml"), s.Path(std::string(name) + ".png"));
    }
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_file(s.Path("minion_bold_20.xml").c_str()));
    // Ties the size to the number in the name, so a change of size in the manifest alone fails
    // here.
    EXPECT_EQ(doc.document_element().child("info").attribute("size").as_int(), 20);
}

TEST(FontBakeTool, SameManifestGivesSameBytes)
{
    CScratch s;
    s.Write("fonts.txt", "font name=f file=DejaVuSans-Bold.ttf size=18 stroke=1\n");
    for (const char* dir : {"1", "2"}) {
        // Writing a file is how the output folder gets created before the tool runs.
        s.Write(std::string(dir) + "/.keep", "");
        ASSERT_EQ(RunTool("xal-fontbake", {"--manifest", s.Path("fonts.txt"), "--name", "f", "--out-dir", s.Path(dir)}).exitCode, 0);
    }
    EXPECT_EQ(ReadFile(s.Path("1/f.png")), ReadFile(s.Path("2/f.png")));
    EXPECT_EQ(ReadFile(s.Path("1/f.xml")), ReadFile(s.Path("2/f.xml")));
}

TEST(FontBakeTool, BadManifestsFailWithAMessage)
{
    CScratch s;
    // Each pair is a manifest and the font asked for. In order: a font file that does not exist, a
    // size that is no number, a size too small, a colour given as a word, an unknown first word,
    // and a valid manifest without the wanted name.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"font name=f file=NoSuchFont.ttf size=20\n", "f"},
        {"font name=f file=DejaVuSans.ttf size=abc\n", "f"},
        {"font name=f file=DejaVuSans.ttf size=2\n", "f"},
        {"font name=f file=DejaVuSans.ttf size=20 stroke_color=red\n", "f"},
        {"typeface name=f\n", "f"},
        {"font name=f file=DejaVuSans.ttf size=20\n", "other"},
    };
    for (const auto& [manifest, name] : cases) {
        s.Write("m.txt", manifest);
        const SRun run = RunTool("xal-fontbake", {"--manifest", s.Path("m.txt"), "--name", name, "--out-dir", s.Path("")});
        EXPECT_EQ(run.exitCode, 1) << manifest;
        EXPECT_NE(run.output.find("xal-fontbake:"), std::string::npos) << run.output;
    }
}

} // namespace
