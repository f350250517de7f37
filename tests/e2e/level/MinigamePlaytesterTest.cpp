// Level 94 opens the swap puzzle and, once it closes, the crystal puzzle on its hardest
// board; the playtester plays both through real clicks and the level goes on to its win.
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

const std::string kAutoplay = std::string(XAL_BIN_DIR) + "/xal-autoplay";

// The frame of the playtester's first click on what the log names.
int FirstClickOn(const std::string& out, const std::string& what)
{
    std::smatch match;
    const std::regex pattern("frame ([0-9]+): click on " + what);
    return std::regex_search(out, match, pattern) ? std::stoi(match[1].str()) : -1;
}

TEST(MinigamePlaytester, SolvesBothPuzzlesByClicksAndTheLevelGoesOnToItsWin)
{
    Scratch scratch;
    const auto swapShot = scratch.folder / "swap.png";
    const auto starShot = scratch.folder / "star.png";
    Process run({kAutoplay, "--run-dir", XAL_RUN_DIR, "--play-level", "94", "--shot", "30:" + swapShot.string(), "--shot",
                 "1560:" + starShot.string()},
                ".", scratch.folder / "out.txt");
    ASSERT_EQ(run.Wait(std::chrono::seconds(180)), 0) << run.Output();
    const std::string out = run.Output();
    EXPECT_EQ(out.find("no such file"), std::string::npos) << out;
    EXPECT_FALSE(std::regex_search(out, std::regex("(Swap|Crystal) board|Minigame [A-Za-z]+:")))
        << "the shipped boards read without a complaint\n"
        << out;
    const std::string report = ReportLine(out);
    EXPECT_NE(report.find("\"won\":true"), std::string::npos) << report;
    EXPECT_NE(report.find("\"minigames_solved\":2,\"minigames_skipped\":0"), std::string::npos) << report;
    EXPECT_LT(FirstClickOn(out, "swap place"), FirstClickOn(out, "crystal")) << "the crystals come after the swap";
    EXPECT_LT(FirstClickOn(out, "crystal"), FirstClickOn(out, "click_catcher")) << "the level goes on after the puzzles";

    // The carved board under the knights, and the first crystal glowing in the middle.
    const Image swap = ReadPng(swapShot);
    ASSERT_EQ(swap.width, 1024);
    const uint8_t* wood = swap.At(-350, 250);
    EXPECT_GT(wood[0], 150);
    EXPECT_GT(wood[0], wood[2] + 40) << "warm wood, not a void";
    const uint8_t* knight = swap.At(-352, 184 + 20);
    EXPECT_GT(knight[2], knight[0]) << "a blue knight stands on place 2";
    const Image star = ReadPng(starShot);
    const uint8_t* glow = star.At(0, 0);
    EXPECT_GT(glow[0], 220);
    EXPECT_GT(glow[1], 220);
}

TEST(MinigamePlaytester, SkipsOnlyWhenToldAndOnlyOnceTheBarHasFilled)
{
    Scratch scratch;
    Process run({kAutoplay, "--run-dir", XAL_RUN_DIR, "--play-level", "94", "--skip-minigames"}, ".", scratch.folder / "out.txt");
    ASSERT_EQ(run.Wait(std::chrono::seconds(180)), 0) << run.Output();
    const std::string out = run.Output();
    const std::string report = ReportLine(out);
    EXPECT_NE(report.find("\"won\":true"), std::string::npos) << report;
    EXPECT_NE(report.find("\"minigames_solved\":0,\"minigames_skipped\":2"), std::string::npos) << report;
    // 30 s of 16 ms frames.
    EXPECT_GE(FirstClickOn(out, "the minigame's skip button"), 1875) << out;
}

} // namespace
