// Level 95 opens the differences puzzle and, once it closes, the ship; the playtester
// finds every difference by clicks, half of them on the mirrored picture, and steers the
// ship through both channels by dragging its anchor, and the level goes on to its win.
#include "tests/e2e/ImageSupport.h"
#include "tests/e2e/ProcessSupport.h"
#include "tests/e2e/level/PlaytesterSupport.h"

#include <gtest/gtest.h>
#include <regex>

namespace {

using testsupport::Image;
using testsupport::Process;
using testsupport::ReadPng;
using testsupport::ReportLine;
using testsupport::Scratch;

using testsupport::kAutoplay;

int FrameOf(const std::string& out, const std::string& what)
{
    std::smatch match;
    return std::regex_search(out, match, std::regex("frame ([0-9]+): " + what)) ? std::stoi(match[1].str()) : -1;
}

TEST(DifferencesShipPlaytester, FindsEveryDifferenceAndSteersTheShipThroughBothChannelsByDragging)
{
    Scratch scratch;
    const auto picture = scratch.folder / "differences.png";
    const auto channel = scratch.folder / "ship.png";
    Process run({kAutoplay, "--run-dir", XAL_RUN_DIR, "--play-level", "95", "--shot", "40:" + picture.string(), "--shot",
                 "400:" + channel.string()},
                ".", scratch.folder / "out.txt");
    ASSERT_EQ(run.Wait(std::chrono::seconds(180)), 0) << run.Output();
    const std::string out = run.Output();
    EXPECT_EQ(out.find("no such file"), std::string::npos) << out;
    EXPECT_FALSE(std::regex_search(out, std::regex("Differences board|Ship channel|Minigame [A-Za-z]+:")))
        << "the shipped boards read without a complaint\n"
        << out;
    const std::string report = ReportLine(out);
    EXPECT_NE(report.find("\"won\":true"), std::string::npos) << report;
    EXPECT_NE(report.find("\"minigames_solved\":2,\"minigames_skipped\":0,\"differences_found\":8,\"ship_checkpoints\":7"),
              std::string::npos)
        << report;
    EXPECT_GE(FrameOf(out, "click on the mirror of difference"), 0) << "a click on the mirrored side counts";
    const int press = FrameOf(out, "press on the anchor");
    const int letGo = FrameOf(out, "let go");
    EXPECT_GT(press, FrameOf(out, "click on difference 0")) << "the ship comes after the differences";
    EXPECT_GT(letGo, press + 30) << "the anchor is held while the mouse moves";
    EXPECT_LT(letGo, FrameOf(out, "click on click_catcher")) << "the level goes on after the puzzles";

    // Sky above, the dark seam between the picture and its mirror, the same farmhouse wall
    // on both sides.
    const Image scene = ReadPng(picture);
    ASSERT_EQ(scene.width, 1024);
    const uint8_t* sky = scene.At(-250, -330);
    EXPECT_GT(sky[2], sky[0] + 30) << "a blue sky";
    const uint8_t* seam = scene.At(0, 100);
    EXPECT_LT(seam[0] + seam[1] + seam[2], 200);
    for (const int x : {-380, 380}) {
        const uint8_t* wall = scene.At(x, -40);
        EXPECT_GT(wall[0], 200) << x;
        EXPECT_GT(wall[0], wall[2] + 20) << "a cream wall at " << x;
    }
    // The channel: blue water in the middle of the strait, green land in the corner.
    const Image sea = ReadPng(channel);
    const uint8_t* water = sea.At(-300, 130);
    EXPECT_GT(water[2], water[0] + 60) << "water";
    const uint8_t* land = sea.At(-450, -330);
    EXPECT_GT(land[1], land[0] + 20) << "land";
    EXPECT_GT(land[1], land[2] + 20);
}

} // namespace
