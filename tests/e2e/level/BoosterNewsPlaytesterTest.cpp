#include "tests/e2e/ProcessSupport.h"
#include "tests/e2e/level/PlaytesterSupport.h"

#include <gtest/gtest.h>

namespace {

using testsupport::FirstClickOn;
using testsupport::Process;
using testsupport::ReportLine;
using testsupport::Scratch;

using testsupport::kAutoplay;

// Level 21 announces the pendant when the first pumpkin is picked, and the announcement opens
// the workshop's character page. A playtester that uses no boosters closes it and still wins.
TEST(PlaytesterBoosterNews, WithoutBoostsTheWorkshopOpenedByAnAnnouncementIsClosed)
{
    Scratch scratch;
    Process run({"/usr/bin/env", "XDG_DATA_HOME=" + (scratch.folder / "data").string(), kAutoplay, "--run-dir",
                 XAL_RUN_DIR, "--play-level", "21", "--no-boosts"},
                ".", scratch.folder / "out.txt");
    ASSERT_EQ(run.Wait(std::chrono::seconds(180)), 0) << run.Output();
    const std::string out = run.Output();
    const int announced = FirstClickOn(out, "New Booster Window");
    ASSERT_GE(announced, 0) << out;
    const int closed = FirstClickOn(out, "close at");
    EXPECT_GT(closed, announced) << out;
    EXPECT_NE(ReportLine(out).find("\"won\":true"), std::string::npos) << ReportLine(out);
    EXPECT_NE(ReportLine(out).find("\"stars\":3"), std::string::npos) << ReportLine(out);
}

} // namespace
