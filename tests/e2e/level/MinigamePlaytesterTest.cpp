// Level 94 opens the swap puzzle and, once it closes, the crystal puzzle on its hardest
// board; the playtester plays both through real clicks and the level goes on to its win.
#include "tests/e2e/EditionRun.h"
#include "tests/e2e/ImageSupport.h"
#include "tests/e2e/ProcessSupport.h"
#include "tests/e2e/level/PlaytesterSupport.h"

#include <gtest/gtest.h>
#include <cstring>
#include <fstream>
#include <regex>

namespace {

using testsupport::Image;
using testsupport::Process;
using testsupport::FirstClickOn;
using testsupport::ReadPng;
using testsupport::ReportLine;
using testsupport::Scratch;
namespace fs = std::filesystem;

using testsupport::kAutoplay;

// The order of play is read from the run's output: the frame of the first click on each target is
// compared, so swap place, then crystal, then click_catcher must appear in that order.
TEST(MinigamePlaytester, SolvesBothPuzzlesByClicksAndTheLevelGoesOnToItsWin)
{
    Scratch scratch;
    const auto swapShot = scratch.folder / "swap.png";
    const auto starShot = scratch.folder / "star.png";
    // Each --shot pairs a frame number with a file. Frame 30 has to fall while the swap puzzle is
    // open and frame 1560 while the crystal puzzle is, so a change in the pace of play means
    // choosing these frames again.
    Process run({kAutoplay, "--run-dir", XAL_RUN_DIR, "--play-level", "94", "--shot", "30:" + swapShot.string(), "--shot",
                 "1560:" + starShot.string()},
                ".", scratch.folder / "out.txt");
    ASSERT_EQ(run.Wait(std::chrono::seconds(180)), 0) << run.Output();
    const std::string out = run.Output();
    EXPECT_EQ(out.find("no such file"), std::string::npos) << out;
    // Matches "Swap board", "Crystal board" or "Minigame" with a name and a colon anywhere in the
    // output; a single such line fails the test.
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
    // The sample points below assume this width. At() counts from the middle of the picture with y
    // growing downwards, and bytes 0, 1 and 2 are red, green and blue.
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

// The same level with --skip-minigames: the two counts in the report swap places, and the first
// skip click may not come before frame 1875, which is 30 / 0.016.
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

// A run folder on the built pack with the game's configuration in language locale.
fs::path RunFolderIn(const Scratch& scratch, const std::string& locale)
{
    // The configuration is edited as text in memory, so the source file stays as it is. If the
    // pattern finds no match, regex_replace returns the text unchanged and the run keeps the
    // configured language.
    const std::string config = testsupport::ReadText(std::string(XAL_TEST_FIXTURES) + "/../data/xml/config.xml");
    return testsupport::EditionRunFolder(
        scratch, locale,
        std::regex_replace(config, std::regex(R"(id="locale" type="string" value="[a-z]+")"),
                           "id=\"locale\" type=\"string\" value=\"" + locale + "\""));
}

// The swap puzzle with its help open, as a player sees it in that language.
Image HelpShot(const Scratch& scratch, const std::string& locale)
{
    // Both languages share one scratch folder: the script is simply rewritten with the same text,
    // while the shot and the output carry the locale in their names so that neither run overwrites
    // the other's.
    const fs::path script = scratch.folder / "help.txt";
    std::ofstream(script) << "20 move 420 -355\n21 move 421 -355\n22 down 0\n23 up 0\n";
    const fs::path shot = scratch.folder / ("help_" + locale + ".png");
    // The level is loaded by an event instead of --play-level, so only the script moves the mouse.
    // Of 60 frames counted from 0, frame 59 is the last, well after the click at 22 and 23.
    Process run({kAutoplay, "--run-dir", RunFolderIn(scratch, locale).string(), "--scene", "scene_game", "--event",
                 "load_level:94", "--frames", "60", "--script", script.string(), "--shot", "59:" + shot.string()},
                ".", scratch.folder / ("help_" + locale + ".txt"));
    // EXPECT, because gtest's ASSERT macros return without a value and cannot be used in a
    // function that returns an Image.
    EXPECT_EQ(run.Wait(std::chrono::seconds(60)), 0) << run.Output();
    EXPECT_EQ(run.Output().find("no such file"), std::string::npos) << run.Output();
    return ReadPng(shot);
}

TEST(MinigameFrame, TheHelpOpensOverTheBoardInEnglishAndRussian)
{
    Scratch scratch;
    const Image english = HelpShot(scratch, "en");
    const Image russian = HelpShot(scratch, "ru");
    ASSERT_EQ(english.width, 1024);
    ASSERT_EQ(russian.width, 1024);
    for (const Image* shot : {&english, &russian}) {
        const uint8_t* parchment = shot->At(-230, 100);
        EXPECT_GT(parchment[0], 200) << "the help window's parchment";
        EXPECT_GT(parchment[1], 190);
        const uint8_t* wood = shot->At(-350, 250);
        EXPECT_GT(wood[0], wood[2] + 40) << "the board around it";
    }
    // Same window, other words: the help text and the button's label differ.
    const auto differing = [&](int left, int top, int right, int bottom) {
        // Counts pixels whose first three bytes differ at all; right and bottom are exclusive.
        int count = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x)
                if (std::memcmp(english.At(x, y), russian.At(x, y), 3) != 0) ++count;
        return count;
    };
    // The rectangle holds 400 x 120 = 48000 pixels, so the threshold asks for only a small part of
    // them to change.
    EXPECT_GT(differing(-200, -80, 200, 40), 2000) << "the help text";
    EXPECT_GT(differing(330, -360, 480, -320), 200) << "the help button";
    // All 10000 pixels must match exactly, so nothing in this corner may depend on the language or
    // differ between two runs at frame 59.
    EXPECT_EQ(differing(-480, 150, -380, 250), 0) << "the board";
}

} // namespace
