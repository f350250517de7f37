#include "tests/e2e/ProcessSupport.h"
#include "tests/e2e/level/PlaytesterSupport.h"

#include <chrono>
#include <filesystem>
#include <gtest/gtest.h>
#include <regex>

namespace {

using testsupport::Process;
using testsupport::Scratch;

using testsupport::kAutoplay;
constexpr int kLastLevel = testsupport::kLastCampaignLevel;
using testsupport::LevelExists;

// The first level of first..last without a road file, 0 when all are designed.
int FirstMissingLevel(int first, int last)
{
    for (int level = first; level <= last; ++level)
        if (!LevelExists(level)) return level;
    return 0;
}

struct SRun {
    std::string out;
    std::string profile;
    double seconds = 0.0;
};

// Plays the levels in one fresh profile; the output, the profile file and the wall time.
SRun PlayLevels(const Scratch& scratch, const std::string& range, std::chrono::seconds budget)
{
    const auto data = scratch.folder / "data";
    const auto began = std::chrono::steady_clock::now();
    Process run({"/usr/bin/env", "XDG_DATA_HOME=" + data.string(), kAutoplay, "--run-dir", XAL_RUN_DIR, "--play-levels",
                 range},
                ".", scratch.folder / "out.txt");
    const int code = run.Wait(budget);
    SRun result;
    result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    result.out = run.Output();
    EXPECT_EQ(code, 0) << "levels " << range << " did not finish within " << budget.count() << " s\n" << result.out;
    result.profile = testsupport::ReadText(data / "Velkar Games" / "Valdor Roads" / "player_0.dat");
    return result;
}

bool Done(const std::string& profile, const std::string& id)
{
    return std::regex_search(profile, std::regex("<trophy id=\"" + id + "\"[^>]*done=\"true\""));
}

// The last chapter's levels in a row: the balloon, the valley's secret and the final fight
// are earned, six boosters are worn at once, and after level 45 the final comic is skipped by
// its button and the map comes.
TEST(CampaignTrophies, TheCastleTownEarnsItsTrophiesAndEndsOnTheMapAfterTheFinalComic)
{
    if (const int missing = FirstMissingLevel(41, kLastLevel)) GTEST_SKIP() << "level " << missing << " is not designed yet";
    Scratch scratch;
    const SRun run = PlayLevels(scratch, "41-45", std::chrono::seconds(120));
    ASSERT_FALSE(run.profile.empty()) << run.out;
    EXPECT_NE(run.out.find("{\"sequence\":[41,45],\"won_all\":true,\"levels_won\":5,\"on_map\":true}"), std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("click on the final comic's skip"), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find("click on the win window's menu"), std::string::npos) << run.out;
    for (const char* earned : {"trophy_20", "trophy_26", "trophy_27", "trophy_34", "trophy_42"})
        EXPECT_TRUE(Done(run.profile, earned)) << earned;
    // Earlier levels are not played: no season is complete.
    for (const char* unearned : {"trophy_2", "trophy_3", "trophy_4", "trophy_33"})
        EXPECT_FALSE(Done(run.profile, unearned)) << unearned;
}

// The whole campaign, 1 to 45 in one profile and within three minutes of wall time, earns
// every trophy that the levels and the game award to a player who simply plays each level
// to its win once.
//
// Left out, because they depend on what a player chooses to do beyond winning each level once:
//   trophy_9 to trophy_16 (500 and 2000 food, 500 and 2000 wood, 300 and 1500 stone, 100 and
//     500 gold: gathering beyond the goals, or playing levels again),
//   trophy_17 and trophy_37 (gold and trips of tax collectors: how long a player lets them work),
//   trophy_18 (the main house raised to its top level: upgrades no goal asks for),
//   trophy_21 (petting the cat ten times) and trophy_43 (greeting ten animals of the decor),
//   trophy_28 (stopping the thief, who may also be let go),
//   trophy_40 (three houses built or upgraded within one minute: the player's pace),
//   trophy_44 (every other trophy, so all of the above).
TEST(CampaignTrophies, TheWholeCampaignEarnsEveryTrophyNotLeftToAChoice)
{
    if (const int missing = FirstMissingLevel(1, kLastLevel)) GTEST_SKIP() << "level " << missing << " is not designed yet";
    Scratch scratch;
    const SRun run = PlayLevels(scratch, "1-45", std::chrono::seconds(180));
    ASSERT_FALSE(run.profile.empty()) << run.out;
    EXPECT_NE(run.out.find("\"won_all\":true,\"levels_won\":45,\"on_map\":true}"), std::string::npos) << run.out;
    std::printf("levels 1-45 played in %.1f s of wall time\n", run.seconds);
    for (const char* earned :
         {"trophy_1",  "trophy_2",  "trophy_3",  "trophy_4",  "trophy_5",  "trophy_6",  "trophy_7",  "trophy_8",
          "trophy_19", "trophy_20", "trophy_22", "trophy_23", "trophy_24", "trophy_25", "trophy_26", "trophy_27",
          "trophy_29", "trophy_30", "trophy_31", "trophy_32", "trophy_33", "trophy_34", "trophy_35", "trophy_36",
          "trophy_38", "trophy_39", "trophy_41", "trophy_42"})
        EXPECT_TRUE(Done(run.profile, earned)) << earned;
}

} // namespace
