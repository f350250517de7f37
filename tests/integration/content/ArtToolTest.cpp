/*
 * Runs the xal-art command-line tool as a separate process and checks the PNG files it writes.
 * Tests that need input files put them in a scratch folder, run the tool on an input and an output
 * path, then decode the result or compare its bytes. Exit code 0 is asserted before an output is
 * read, so a failed run stops the test there. The last test walks the SVG files under the source
 * tree's data folder instead of using made-up input.
 */
#include "tests/integration/content/ContentTools.h"

#include <algorithm>
#include <gtest/gtest.h>

using namespace content_test;

namespace {

// The rectangle covers x 2 to 14 and y 2 to 10 of the 24x16 canvas, so pixel (8, 5) is well inside
// it and (20, 14) is outside; moving it breaks those probes.
const char* const kSvg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="24" height="16">
  <rect x="2" y="2" width="12" height="8" fill="#e8b33a"/></svg>)";

TEST(ArtTool, SvgBecomesRgbaPngOfItsOwnSizeWithTransparentBackground)
{
    CScratch s;
    s.Write("a.svg", kSvg);
    ASSERT_EQ(RunTool("xal-art", {s.Path("a.svg"), s.Path("a.png")}).exitCode, 0);
    const SPng png = ReadPng(s.Path("a.png"));
    ASSERT_TRUE(png.Ok());
    EXPECT_EQ(png.image.width, 24);
    EXPECT_EQ(png.image.height, 16);
    EXPECT_EQ(png.At(20, 14)[3], 0); // outside the rectangle
    // Decoded pixels are in BGRA order, so the fill #e8b33a reads back as 3a, b3, e8, then full
    // alpha.
    const uint8_t inside[4] = {0x3a, 0xb3, 0xe8, 255};
    EXPECT_TRUE(std::equal(inside, inside + 4, png.At(8, 5)));
}

TEST(ArtTool, SizeOptionScalesTheDrawing)
{
    CScratch s;
    s.Write("a.svg", kSvg);
    ASSERT_EQ(RunTool("xal-art", {s.Path("a.svg"), s.Path("a.png"), "--size", "48x32"}).exitCode, 0);
    const SPng png = ReadPng(s.Path("a.png"));
    ASSERT_TRUE(png.Ok());
    EXPECT_EQ(png.image.width, 48);
    EXPECT_EQ(png.image.height, 32);
}

TEST(ArtTool, RgbPngIsRewrittenWithAlpha)
{
    CScratch s;
    std::vector<uint8_t> pixels(4 * 4 * 4, 200);
    WritePng(s.Path("rgb.png"), 4, 4, pixels, true);
    ASSERT_EQ(ReadPng(s.Path("rgb.png")).result, Xal::EDecodeResult::NoAlpha); // the game would refuse it
    ASSERT_EQ(RunTool("xal-art", {s.Path("rgb.png"), s.Path("out.png")}).exitCode, 0);
    const SPng png = ReadPng(s.Path("out.png"));
    ASSERT_TRUE(png.Ok());
    // The alpha must come out as 255, not the 200 that fills the fourth byte of the source pixels.
    const uint8_t opaque[4] = {200, 200, 200, 255};
    EXPECT_TRUE(std::equal(opaque, opaque + 4, png.At(1, 1)));
}

TEST(ArtTool, BadInputsFailWithAMessage)
{
    CScratch s;
    s.Write("broken.svg", "<svg");
    s.Write("fake.png", "not a png at all");
    std::vector<uint8_t> pixels(4 * 4 * 4, 200);
    WritePng(s.Path("small.png"), 4, 4, pixels);
    const std::vector<std::vector<std::string>> cases = {
        {s.Path("missing.svg"), s.Path("o.png")},
        {s.Path("broken.svg"), s.Path("o.png")},
        {s.Path("fake.png"), s.Path("o.png")},
        {s.Path("small.png"), s.Path("o.png"), "--size", "8x8"},
        {s.Path("small.png"), s.Path("o.png"), "--size", "huge"},
    };
    for (const auto& args : cases) {
        const SRun run = RunTool("xal-art", args);
        EXPECT_NE(run.exitCode, 0) << args[0];
        // A crash would also give a nonzero exit code; the prefix shows that the tool itself
        // reported the error.
        EXPECT_NE(run.output.find("xal-art:"), std::string::npos) << run.output;
    }
}

TEST(ArtTool, SameSourceGivesSameBytes)
{
    CScratch s;
    s.Write("a.svg", kSvg);
    ASSERT_EQ(RunTool("xal-art", {s.Path("a.svg"), s.Path("1.png")}).exitCode, 0);
    ASSERT_EQ(RunTool("xal-art", {s.Path("a.svg"), s.Path("2.png")}).exitCode, 0);
    EXPECT_EQ(ReadFile(s.Path("1.png")), ReadFile(s.Path("2.png")));
}

TEST(ArtTool, EveryGameSvgRendersToRgba)
{
    CScratch s;
    int count = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(SourceDir() + "/data")) {
        if (entry.path().extension() != ".svg") continue;
        // The counter gives each drawing its own output file, so an earlier result cannot pass for
        // a later one.
        const std::string out = s.Path("out" + std::to_string(count++) + ".png");
        ASSERT_EQ(RunTool("xal-art", {entry.path().string(), out}).exitCode, 0) << entry.path();
        const SPng png = ReadPng(out);
        ASSERT_TRUE(png.Ok()) << entry.path();
        if (entry.path().filename() == "cursor.svg") {
            EXPECT_EQ(png.image.width, 32);
            // The arrow's tip is the hot spot: the upper-left corner is drawn.
            EXPECT_GT(png.At(2, 2)[3], 128);
        }
        if (entry.path().filename() == "left_side.svg") {
            EXPECT_EQ(png.image.height, 768); // the cut scene's side frame spans the design height
        }
    }
    // Without this, a walk that finds no SVG would pass with nothing checked.
    EXPECT_GT(count, 10);
}

} // namespace
