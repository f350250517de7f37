/*
 * Runs the xal-atlas tool on generated pictures and checks the page and description it writes
 * through the engine's own PNG reader and atlas table. MakeFolder writes the pictures listed in
 * kCases, and Picture can build any of them again from size and index, so the expected pixels need
 * not be stored. The first test turns the loaded u/v back into pixel rectangles with TexelEdge and
 * compares texels, border included. The others compare two runs byte for byte and check that
 * unusable input ends in exit code 1 with a message.
 */
#include "tests/integration/content/ContentTools.h"

#include "Engine/render/Atlas.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

using namespace content_test;

namespace {

// A solid picture whose colour encodes its index, with a different left column, so the
// test can find each one in the page.
std::vector<uint8_t> Picture(int w, int h, uint8_t index)
{
    std::vector<uint8_t> p(size_t(w) * size_t(h) * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* q = &p[(size_t(y) * size_t(w) + size_t(x)) * 4];
            q[0] = index;
            // Green marks the first column, blue counts the rows and alpha marks the last column,
            // so a shifted, mirrored or flipped copy does not compare equal. With w 1 the single
            // column is both first and last: green 255, alpha 128.
            q[1] = uint8_t(x == 0 ? 255 : 10);
            q[2] = uint8_t(y);
            q[3] = uint8_t(x == w - 1 ? 128 : 255);
        }
    return p;
}

struct SCase {
    std::string file;
    std::string id;
    int w, h;
};

// The button_ and box_ files, which end in a state name, are looked up without their extension;
// the others keep path and extension. thin.png is one texel wide, so its left and right borders
// must repeat the same column.
const std::vector<SCase> kCases = {
    {"images/ui/panel.png", "images/ui/panel.png", 40, 30},
    {"images/map/star.png", "images/map/star.png", 16, 16},
    {"button_play_normal.png", "button_play_normal", 50, 20},
    {"button_play_over.png", "button_play_over", 50, 20},
    {"button_play_clicked.png", "button_play_clicked", 50, 20},
    {"button_play_disabled.png", "button_play_disabled", 50, 20},
    {"box_clicked_over.png", "box_clicked_over", 12, 12},
    {"thin.png", "thin.png", 1, 9},
};

void MakeFolder(const CScratch& s)
{
    for (size_t i = 0; i < kCases.size(); ++i) {
        const auto& c = kCases[i];
        // Write creates the parent folders, which WritePng does not; the empty file is then
        // overwritten by the picture.
        s.Write("in/" + c.file, "");
        WritePng(s.Path("in/" + c.file), c.w, c.h, Picture(c.w, c.h, uint8_t(i + 1)));
    }
    // The later check on Count() proves that this file adds no entry.
    s.Write("in/notes.txt", "not a picture");
}

// The texel edge a widened coordinate stands half a texel outside of; -1 when it is not
// half a texel outside a whole texel.
int TexelEdge(float widened, float halfTexel, int size)
{
    // A picture at x = 1 on a page 64 wide has u1 = 0.5 / 64; adding 0.5 / 64 and scaling by 64
    // gives 1. The right and bottom sides are widened the other way, so callers pass a negative
    // halfTexel for them. The tolerance, a thousandth of a texel, absorbs float rounding.
    const double edge = (double(widened) + halfTexel) * size;
    return std::fabs(edge - std::round(edge)) < 1e-3 ? int(std::lround(edge)) : -1;
}

TEST(AtlasTool, DescriptionMatchesThePageAndEveryPicture)
{
    CScratch s;
    MakeFolder(s);
    const SRun run = RunTool("xal-atlas", {s.Path("in"), s.Path("out/ui_0")});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const SPng page = ReadPng(s.Path("out/ui_0.png"));
    ASSERT_TRUE(page.Ok());
    const int width = page.image.width, height = page.image.height;

    Xal::CAtlasTable atlases;
    // The folder is relative to the scratch root, where s.Files() starts, while the tool was given
    // full paths. texturePath below is relative in the same way.
    atlases.LoadAtlases("out", s.Files(), s.Resources());
    ASSERT_EQ(atlases.Count(), kCases.size());
    for (size_t i = 0; i < kCases.size(); ++i) {
        const auto& c = kCases[i];
        const Xal::SAtlasImage* entry = atlases.Find(c.id);
        ASSERT_NE(entry, nullptr) << c.id;
        EXPECT_EQ(entry->texturePath, "out/ui_0.png");
        EXPECT_EQ(entry->width, float(c.w));
        EXPECT_EQ(entry->height, float(c.h));
        EXPECT_EQ(entry->ox, 0.0f);
        EXPECT_EQ(entry->oy, 0.0f);
        // The engine samples half a texel around the picture: that ring stays on the page.
        for (float t : {entry->u1, entry->v1, entry->u2, entry->v2}) {
            EXPECT_GE(t, 0.0f) << c.id;
            EXPECT_LE(t, 1.0f) << c.id;
        }
        // Without the ring, u/v are the pixel rectangle exactly.
        const float halfU = 0.5f / float(width), halfV = 0.5f / float(height);
        const int x = TexelEdge(entry->u1, halfU, width), y = TexelEdge(entry->v1, halfV, height);
        // A -1 from TexelEdge stops the test here, before x and y are used as page positions.
        ASSERT_GE(x, 0) << c.id;
        ASSERT_GE(y, 0) << c.id;
        EXPECT_EQ(TexelEdge(entry->u2, -halfU, width), x + c.w) << c.id;
        EXPECT_EQ(TexelEdge(entry->v2, -halfV, height), y + c.h) << c.id;
        // At does no bounds check, so this must hold before the loops below read one texel outside
        // the picture on each side.
        ASSERT_TRUE(x >= 1 && y >= 1 && x + c.w < width && y + c.h < height) << c.id << " has no border";
        // The rectangle holds the picture, and the border around it repeats the edges.
        const auto source = Picture(c.w, c.h, uint8_t(i + 1));
        for (int py = -1; py <= c.h; ++py)
            for (int px = -1; px <= c.w; ++px) {
                // Clamping sends px -1 to column 0 and px c.w to column c.w - 1, so a corner of
                // the border must equal the nearest corner texel.
                const int sx = std::clamp(px, 0, c.w - 1), sy = std::clamp(py, 0, c.h - 1);
                const uint8_t* want = &source[(size_t(sy) * size_t(c.w) + size_t(sx)) * 4];
                const uint8_t* got = page.At(x + px, y + py);
                // Picture makes R, G, B, A while the decoded page holds B, G, R, A.
                const uint8_t wantBgra[4] = {want[2], want[1], want[0], want[3]};
                ASSERT_TRUE(std::equal(wantBgra, wantBgra + 4, got)) << c.id << " at " << px << "," << py;
            }
    }
}

TEST(AtlasTool, SameFolderGivesSameBytes)
{
    CScratch s;
    MakeFolder(s);
    ASSERT_EQ(RunTool("xal-atlas", {s.Path("in"), s.Path("a")}).exitCode, 0);
    ASSERT_EQ(RunTool("xal-atlas", {s.Path("in"), s.Path("b")}).exitCode, 0);
    EXPECT_EQ(ReadFile(s.Path("a.png")), ReadFile(s.Path("b.png")));
    // The loop cuts the whole atlas="..." attribute out of both texts. at + 7 steps over atlas="
    // so that the search finds the closing quote, and each erase removes the match just found, so
    // the loop ends.
    std::string a = ReadFile(s.Path("a.xml")), b = ReadFile(s.Path("b.xml"));
    // Only the page file name differs.
    for (auto* text : {&a, &b})
        for (size_t at; (at = text->find("atlas=\"")) != std::string::npos;) text->erase(at, text->find('"', at + 7) - at + 1);
    EXPECT_EQ(a, b);
}

TEST(AtlasTool, BadFoldersFailWithAMessage)
{
    CScratch s;
    s.Write("empty/readme.txt", "nothing");
    s.Write("toobig/button_normal.png", "");
    WritePng(s.Path("toobig/button_normal.png"), 2, 2, Picture(2, 2, 1));
    // A picture of 100 by 100 cannot fit on a page limited to 64, though the small button beside
    // it could.
    s.Write("toobig/huge.png", "");
    WritePng(s.Path("toobig/huge.png"), 100, 100, Picture(100, 100, 2));
    s.Write("broken/a.png", "garbage");
    const std::vector<std::vector<std::string>> cases = {
        {s.Path("missing"), s.Path("o")},
        {s.Path("empty"), s.Path("o")},
        {s.Path("broken"), s.Path("o")},
        {s.Path("toobig"), s.Path("o"), "--max-size", "64"},
    };
    for (const auto& args : cases) {
        const SRun run = RunTool("xal-atlas", args);
        // A crash, or a program the shell cannot start, gives a code other than 1, so this accepts
        // just a deliberate refusal.
        EXPECT_EQ(run.exitCode, 1) << args[0];
        EXPECT_NE(run.output.find("xal-atlas:"), std::string::npos) << run.output;
    }
}

} // namespace
