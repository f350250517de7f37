#include "tests/e2e/ProcessSupport.h"
#include "tests/e2e/level/PlaytesterSupport.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <regex>

namespace {

using testsupport::Process;
using testsupport::Field;
using testsupport::ReportLine;
using testsupport::Scratch;

using testsupport::kAutoplay;
constexpr int kLastLevel = testsupport::kLastCampaignLevel;
using testsupport::LevelExists;

// What a designed level must never print: a file it names that is not there, an image that
// does not decode, a text key the table lacks, a script that fails.
void ExpectACleanLog(const std::string& out, const std::string& what)
{
    for (const char* fault : {"no such file", "is damaged or truncated", "No text for the key", "Failed to load texture",
                              "attempt to ", "syntax error", "Script error"})
        EXPECT_EQ(out.find(fault), std::string::npos) << what << ": \"" << fault << "\" in\n" << out;
}

class CampaignLevel : public testing::TestWithParam<int> {};

// The playtester wins each designed level of the campaign by clicks alone, in the normal
// mode (where the stars come from the time left and every order needs a free worker), with
// three stars and inside its time limit, and the level's run prints no fault.
TEST_P(CampaignLevel, IsWonByThePlaytesterWithACleanLog)
{
    const int level = GetParam();
    if (!LevelExists(level)) GTEST_SKIP() << "level " << level << " is not designed yet";
    Scratch scratch;
    Process run({"/usr/bin/env", "XDG_DATA_HOME=" + (scratch.folder / "data").string(), kAutoplay, "--run-dir",
                 XAL_RUN_DIR, "--play-level", std::to_string(level), "--mode", "normal"},
                ".", scratch.folder / "out.txt");
    ASSERT_EQ(run.Wait(std::chrono::seconds(180)), 0) << run.Output();
    const std::string out = run.Output();
    const std::string report = ReportLine(out);
    ASSERT_FALSE(report.empty()) << out;
    EXPECT_NE(report.find("\"level\":" + std::to_string(level) + ",\"won\":true,"), std::string::npos) << report;
    EXPECT_EQ(Field(report, "stars"), 3) << report;
    EXPECT_LT(Field(report, "seconds_used"), Field(report, "time_limit")) << report;
    ExpectACleanLog(out, "level " + std::to_string(level));
}

INSTANTIATE_TEST_SUITE_P(Levels, CampaignLevel, testing::Range(1, kLastLevel + 1),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

// The whole designed campaign in one profile, from level 1 on through each win window's
// "next" button, ends on the map with every level won.
TEST(Campaign, EveryDesignedLevelInARowEndsOnTheMap)
{
    int last = 0;
    while (last < kLastLevel && LevelExists(last + 1)) ++last;
    ASSERT_GE(last, 5);
    Scratch scratch;
    const std::string range = "1-" + std::to_string(last);
    Process run({"/usr/bin/env", "XDG_DATA_HOME=" + (scratch.folder / "data").string(), kAutoplay, "--run-dir",
                 XAL_RUN_DIR, "--play-levels", range},
                ".", scratch.folder / "out.txt");
    ASSERT_EQ(run.Wait(std::chrono::seconds(900)), 0) << run.Output();
    const std::string out = run.Output();
    for (int level = 1; level <= last; ++level)
        EXPECT_NE(out.find("{\"level\":" + std::to_string(level) + ",\"won\":true,"), std::string::npos)
            << "level " << level;
    EXPECT_NE(out.find("{\"sequence\":[1," + std::to_string(last) + "],\"won_all\":true,\"levels_won\":" +
                       std::to_string(last) + ",\"on_map\":true}"),
              std::string::npos)
        << out.substr(out.size() > 4000 ? out.size() - 4000 : 0);
    ExpectACleanLog(out, "levels " + range);
}

} // namespace
