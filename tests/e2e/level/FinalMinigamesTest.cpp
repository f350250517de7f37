// Level 98 opens the balloon puzzle and, once it has flown away, the final fight; the
// playtester knocks the arrows away and strikes the right fighters by real clicks, and the
// level goes on to its win.
#include "tests/e2e/ImageSupport.h"
#include "tests/e2e/ProcessSupport.h"
#include "tests/e2e/level/PlaytesterSupport.h"

#include <gtest/gtest.h>
#include <regex>

namespace {

using testsupport::Image;
using testsupport::Process;
using testsupport::FirstClickOn;
using testsupport::ReadPng;
using testsupport::ReportLine;
using testsupport::Scratch;

using testsupport::kAutoplay;

TEST(FinalMinigames, ThePlaytesterFliesTheBalloonAwayAndWinsTheFightAndTheLevelGoesOn)
{
    Scratch scratch;
    const auto balloonShot = scratch.folder / "balloon.png";
    const auto fightShot = scratch.folder / "fight.png";
    Process run({kAutoplay, "--run-dir", XAL_RUN_DIR, "--play-level", "98", "--shot", "1300:" + balloonShot.string(),
                 "--shot", "2600:" + fightShot.string()},
                ".", scratch.folder / "out.txt");
    ASSERT_EQ(run.Wait(std::chrono::seconds(180)), 0) << run.Output();
    const std::string out = run.Output();
    EXPECT_EQ(out.find("no such file"), std::string::npos) << out;
    EXPECT_FALSE(std::regex_search(out, std::regex("Balloon (arrows|outline|screen)|Final fight|Film .* cannot be played")))
        << "the shipped puzzles read without a complaint\n"
        << out;
    const std::string report = ReportLine(out);
    EXPECT_NE(report.find("\"won\":true"), std::string::npos) << report;
    EXPECT_NE(report.find("\"minigames_solved\":2,\"minigames_skipped\":0"), std::string::npos) << report;
    const int arrow = FirstClickOn(out, "an arrow");
    const int guard = FirstClickOn(out, "the guard of the lit symbol");
    const int joker = FirstClickOn(out, "the real joker");
    EXPECT_GT(arrow, 0);
    EXPECT_LT(arrow, guard) << "the fight comes after the balloon";
    EXPECT_LT(guard, joker) << "the joker's own wave is the last";
    EXPECT_LT(joker, FirstClickOn(out, "click_catcher")) << "the level goes on after the fight";

    // A blue sky, and the gold balloon up in it (its column, above the hills).
    const Image balloon = ReadPng(balloonShot);
    ASSERT_EQ(balloon.width, 1024);
    const uint8_t* sky = balloon.At(-400, -300);
    EXPECT_GT(sky[2], sky[0] + 40) << "blue sky";
    int gold = 0;
    for (int y = -340; y < 180; ++y) {
        const uint8_t* p = balloon.At(-30, y);
        if (p[0] > 200 && p[1] > 140 && p[2] < 110) ++gold;
    }
    EXPECT_GT(gold, 40) << "the balloon's envelope";

    // The purple hall, and a guard in a purple tabard in each of the four areas.
    const Image fight = ReadPng(fightShot);
    const uint8_t* curtain = fight.At(-300, -200);
    EXPECT_GT(curtain[2], curtain[1] + 40) << "purple curtains";
    for (const auto& [x, y] : {std::pair{-330, 150}, {-110, 190}, {110, 190}, {330, 150}}) {
        const uint8_t* tabard = fight.At(x + 14, y - 10);
        EXPECT_GT(tabard[2], tabard[1] + 30) << "a guard at " << x << ", " << y;
        EXPECT_LT(tabard[0], 140);
    }
}

} // namespace
