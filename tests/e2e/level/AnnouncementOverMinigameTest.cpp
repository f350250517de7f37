// On level 38 mending the harbour lift builds the level's first house and opens the ship
// minigame at once, so the trophy for the first house is announced over the minigame. The
// playtester closes the announcement first (a player cannot steer the ship under it) and
// then steers the ship to its last checkpoint; the level goes on to its win.
#include "tests/e2e/ProcessSupport.h"
#include "tests/e2e/level/PlaytesterSupport.h"

#include <gtest/gtest.h>
#include <regex>

namespace {

using testsupport::FirstClickOn;
using testsupport::Process;
using testsupport::ReportLine;
using testsupport::Scratch;

using testsupport::kAutoplay;

int FirstPress(const std::string& out)
{
    std::smatch match;
    return std::regex_search(out, match, std::regex("frame ([0-9]+): press on the anchor"))
               ? std::stoi(match[1].str())
               : -1;
}

TEST(AnnouncementOverMinigame, TheTrophyWindowIsClosedBeforeTheShipIsSteered)
{
    Scratch scratch;
    Process run({kAutoplay, "--run-dir", XAL_RUN_DIR, "--play-level", "38"}, ".", scratch.folder / "out.txt");
    ASSERT_EQ(run.Wait(std::chrono::seconds(180)), 0) << run.Output();
    const std::string out = run.Output();
    const int lift = FirstClickOn(out, "Lift");
    ASSERT_GE(lift, 0) << out;
    // The first announcement after the lift (an earlier trophy may have been announced before).
    int announcement = -1;
    const std::regex click("frame ([0-9]+): click on New Trophy Window");
    for (auto it = std::sregex_iterator(out.begin(), out.end(), click); it != std::sregex_iterator(); ++it)
        if (const int frame = std::stoi((*it)[1].str()); frame > lift) {
            announcement = frame;
            break;
        }
    const int anchor = FirstPress(out);
    ASSERT_GT(announcement, lift) << out;
    ASSERT_GT(anchor, lift) << out;
    EXPECT_LT(announcement, anchor) << "the announcement over the minigame goes first";
    const std::string report = ReportLine(out);
    EXPECT_NE(report.find("\"won\":true"), std::string::npos) << report;
    EXPECT_NE(report.find("\"minigames_solved\":1,\"minigames_skipped\":0"), std::string::npos) << report;
}

} // namespace
