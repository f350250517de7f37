// The playtester and a booster the level announces: the announcement's window closes onto the
// workshop's character page, over the story; the playtester puts the new booster on when it
// plays with boosters, and in any case closes the page so that the story and the level go on.
#include "tests/e2e/ProcessSupport.h"
#include "tests/e2e/level/PlaytesterSupport.h"

#include <gtest/gtest.h>

namespace {

using testsupport::FirstClickOn;
using testsupport::Process;
using testsupport::ReportLine;
using testsupport::Scratch;

using testsupport::kAutoplay;
// Level 26 brings the medal (left hand) and announces it from its startup script.
const std::string kLevel = "26";

std::string Play(const std::vector<std::string>& extra)
{
    Scratch scratch;
    std::vector<std::string> args{"/usr/bin/env", "XDG_DATA_HOME=" + (scratch.folder / "data").string(), kAutoplay,
                                  "--run-dir", XAL_RUN_DIR, "--play-level", kLevel};
    args.insert(args.end(), extra.begin(), extra.end());
    Process run(args, ".", scratch.folder / "out.txt");
    EXPECT_EQ(run.Wait(std::chrono::seconds(180)), 0) << run.Output();
    return run.Output();
}

TEST(NewBoosterPage, TheAnnouncedBoosterIsPutOnBeforeTheStoryAndThenUsed)
{
    const std::string out = Play({});
    const std::string report = ReportLine(out);
    ASSERT_NE(report.find("\"won\":true"), std::string::npos) << out;
    const int worn = FirstClickOn(out, "place_left_hand");
    const int closed = FirstClickOn(out, "close");
    const int story = FirstClickOn(out, "dialog");
    ASSERT_GE(worn, 0) << out;
    EXPECT_LT(worn, closed) << out;
    EXPECT_LT(closed, story) << "the page is closed before the story's balloons are hurried\n" << out;
    EXPECT_EQ(report.find("\"boosters_used\":0,"), std::string::npos) << "the medal is used in play: " << report;
}

TEST(NewBoosterPage, WithoutBoostersThePageIsOnlyClosed)
{
    const std::string out = Play({"--no-boosts"});
    const std::string report = ReportLine(out);
    ASSERT_NE(report.find("\"won\":true"), std::string::npos) << out;
    EXPECT_EQ(FirstClickOn(out, "place_"), -1) << out;
    EXPECT_EQ(FirstClickOn(out, "inventory_"), -1) << out;
    const int closed = FirstClickOn(out, "close");
    ASSERT_GE(closed, 0) << out;
    EXPECT_LT(closed, FirstClickOn(out, "dialog")) << out;
}

} // namespace
