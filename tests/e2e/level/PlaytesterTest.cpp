#include "tests/e2e/ImageSupport.h"
#include "tests/e2e/ProcessSupport.h"
#include "tests/e2e/level/PlaytesterSupport.h"

#include <gtest/gtest.h>
#include <regex>

namespace {

using testsupport::Image;
using testsupport::Process;
using testsupport::ReadPng;
using testsupport::Field;
using testsupport::ReportLine;
using testsupport::Scratch;

using testsupport::kAutoplay;

bool IsParchment(const Image& image, int x, int y)
{
    const uint8_t* p = image.At(x - 512, y - 384);
    return p[0] > 200 && p[1] > 190 && p[2] > 150;
}

struct SPlayCase {
    int level;
    int minClicks;     // the orders the level cannot be won with fewer of
    const char* state; // a pattern the end state must hold ("" for none)
    int startFrame;    // the start label waits for its click (after the story dialog)
};

class Playtester : public testing::TestWithParam<SPlayCase> {};

// The playtester plays the level from the real pack with mouse input only and wins it with
// three stars: its report says so, and the won screen has lost the goal panel and the start
// label.
TEST_P(Playtester, WinsTheLevelByClicksAlone)
{
    const SPlayCase& c = GetParam();
    const std::string level = std::to_string(c.level);
    Scratch scratch;
    // The opening fade and the story dialog are over, and the start label waits for the click.
    const auto start = scratch.folder / "start.png";
    const auto won = scratch.folder / "won.png";
    Process run({kAutoplay, "--run-dir", XAL_RUN_DIR, "--play-level", level, "--shot", std::to_string(c.startFrame) + ":" + start.string(), "--shot",
                 "end:" + won.string(), "--state", (scratch.folder / "state.json").string()},
                ".", scratch.folder / "out.txt");
    ASSERT_EQ(run.Wait(std::chrono::seconds(180)), 0) << run.Output();
    const std::string out = run.Output();
    EXPECT_EQ(out.find("no such file"), std::string::npos) << out;

    const std::string report = ReportLine(out);
    ASSERT_FALSE(report.empty()) << out;
    EXPECT_NE(report.find("\"level\":" + level + ",\"won\":true,"), std::string::npos) << report;
    // The time limit leaves a careful player room for three stars, so a quick one gets them.
    EXPECT_EQ(Field(report, "stars"), 3) << report;
    EXPECT_GT(Field(report, "seconds_used"), 0) << report;
    EXPECT_LT(Field(report, "seconds_used"), Field(report, "time_limit")) << report;
    EXPECT_GE(Field(report, "clicks_placed"), c.minClicks) << report;
    EXPECT_NE(report.find(R"("refusals":{)"), std::string::npos) << report;
    const std::string state = testsupport::ReadText(scratch.folder / "state.json");
    EXPECT_NE(state.find("\"level_won\""), std::string::npos);
    if (*c.state) {
        EXPECT_TRUE(std::regex_search(state, std::regex(c.state))) << state.substr(0, 2000);
    }

    const Image before = ReadPng(start);
    const Image after = ReadPng(won);
    ASSERT_EQ(after.width, 1024);
    ASSERT_EQ(after.height, 768);
    ASSERT_EQ(before.width, 1024);
    size_t changed = 0;
    for (size_t i = 0; i < after.rgba.size(); i += 4)
        if (std::abs(int(after.rgba[i]) - int(before.rgba[i])) + std::abs(int(after.rgba[i + 1]) - int(before.rgba[i + 1])) >
            60)
            ++changed;
    EXPECT_GT(changed, after.rgba.size() / 4 / 50) << "the won screen looks like the start";
    // The start label's parchment and the goal panel are gone once the level is won.
    EXPECT_TRUE(IsParchment(before, 512, 352));
    EXPECT_FALSE(IsParchment(after, 512, 352));
    EXPECT_TRUE(IsParchment(before, 880, 220));
    EXPECT_FALSE(IsParchment(after, 880, 220));
}

INSTANTIATE_TEST_SUITE_P(
    Levels, Playtester,
    testing::Values(
        // Clearing roads: every obstacle of the goal took one order. The wood pile keeps the
        // scale of its road file entry; its picture alone is drawn smaller.
        SPlayCase{1, 3, R"("id":"Wood1"[^{}]*"sx":1,)", 45},
        // Collecting resources: two piles of wood and one of food.
        SPlayCase{2, 3, "", 36},
        // Repairing a house: food and stone first, then the sawmill.
        SPlayCase{3, 3, "", 36},
        // Upgrading the main house: stone for it, the upgrade, six obstacles.
        SPlayCase{4, 8, "", 28},
        // Producing and spending: wood for the bakery, the bakery, then its bread.
        SPlayCase{5, 4, "", 36}),
    [](const auto& info) { return "Level" + std::to_string(info.param.level); });

// Levels 1 to 5 played in a row by one profile earn what they must: the first level won, with
// its roads cleared and most of its time left (and so three trophies in one level), the first
// house raised from its ruin (the sawmill of level 3), five levels played; never the trophies
// of levels not played.
TEST(PlaytesterTrophies, LevelsOneToFiveEarnTheirTrophies)
{
    Scratch scratch;
    const auto data = scratch.folder / "data";
    Process run({"/usr/bin/env", "XDG_DATA_HOME=" + data.string(), kAutoplay, "--run-dir", XAL_RUN_DIR, "--play-levels",
                 "1-5"},
                ".", scratch.folder / "out.txt");
    ASSERT_EQ(run.Wait(std::chrono::seconds(600)), 0) << run.Output();
    const std::string profile = testsupport::ReadText(data / "Velkar Games" / "Valdor Roads" / "player_0.dat");
    ASSERT_FALSE(profile.empty()) << run.Output();
    const auto done = [&profile](const std::string& id) {
        return std::regex_search(profile, std::regex("<trophy id=\"" + id + "\"[^>]*done=\"true\""));
    };
    for (const char* earned : {"trophy_1", "trophy_8", "trophy_30", "trophy_31", "trophy_36", "trophy_38", "trophy_39"})
        EXPECT_TRUE(done(earned)) << earned;
    for (const char* unearned : {"trophy_33", "trophy_34", "trophy_44"}) EXPECT_FALSE(done(unearned)) << unearned;
}

} // namespace

namespace {

// Plays a level with the playtester in the scratch folder (profiles under its "data"), with a
// shot at shotFrame ("end" after the last frame) into <name>.png; its report line.
std::string PlayLevel(const Scratch& scratch, int level, const std::string& name, const std::string& shotFrame,
                      const std::vector<std::string>& extra)
{
    std::vector<std::string> command = {"/usr/bin/env", "XDG_DATA_HOME=" + (scratch.folder / "data").string(), kAutoplay,
                                        "--run-dir", XAL_RUN_DIR, "--play-level", std::to_string(level), "--shot",
                                        shotFrame + ":" + (scratch.folder / (name + ".png")).string()};
    command.insert(command.end(), extra.begin(), extra.end());
    Process run(command, ".", scratch.folder / (name + ".txt"));
    EXPECT_EQ(run.Wait(std::chrono::seconds(180)), 0) << run.Output();
    EXPECT_EQ(run.Output().find("no such file"), std::string::npos) << run.Output();
    return ReportLine(run.Output());
}

// How much the first slot of the booster bar (right of centre, above the menu buttons)
// differs between two shots, summed over its pixels and channels.
long BoosterSlotDifference(const Image& with, const Image& without)
{
    long difference = 0;
    for (int y = 640; y < 665; ++y)
        for (int x = 950; x < 975; ++x)
            for (int c = 0; c < 3; ++c) difference += std::abs(int(with.At(x - 512, y - 384)[c]) - int(without.At(x - 512, y - 384)[c]));
    return difference;
}

// Bonuses spent as they come and a worn booster clicked when it is ready win the level
// sooner than the same player who spends neither; the booster bar shows the worn booster.
TEST(PlaytesterBoosts, BonusesAndABoosterWinTheLevelFaster)
{
    Scratch scratch;
    const std::string plain = PlayLevel(scratch, 5, "plain", "900", {"--no-boosts"});
    const std::string boosted = PlayLevel(scratch, 5, "boosted", "900", {"--wear", "sandals"});
    ASSERT_FALSE(plain.empty());
    ASSERT_FALSE(boosted.empty());
    for (const std::string& report : {plain, boosted}) EXPECT_NE(report.find("\"won\":true"), std::string::npos) << report;
    EXPECT_EQ(Field(plain, "bonuses_used"), 0) << plain;
    EXPECT_EQ(Field(plain, "boosters_used"), 0) << plain;
    EXPECT_GE(Field(boosted, "bonuses_used"), 2) << boosted;
    EXPECT_GE(Field(boosted, "boosters_used"), 1) << boosted;
    EXPECT_LT(Field(boosted, "seconds_used"), Field(plain, "seconds_used") - 3.0) << plain << "\n" << boosted;
    std::printf("level 5: %.1f s without bonuses and boosters, %.1f s with them\n", Field(plain, "seconds_used"),
                Field(boosted, "seconds_used"));

    // The sandals' button stands in the first slot of the booster bar, right of centre above the
    // menu buttons; without a booster the ground shows there.
    const Image without = ReadPng(scratch.folder / "plain.png");
    const Image with = ReadPng(scratch.folder / "boosted.png");
    ASSERT_EQ(with.width, 1024);
    EXPECT_GT(BoosterSlotDifference(with, without), 25 * 25 * 3 * 30) << "no booster button in the bar";
}

// Level 4 lets the playtester pay for the sturdy boots with what no goal wants: it makes them
// in the craft window and wears them, and the booster bar shows them when the window closes;
// the profile keeps them worn for the next start. In both languages.
TEST(PlaytesterCraft, MakesAndWearsABoosterThatTheBarThenShows)
{
    for (const std::string locale : {"en", "ru"}) {
        Scratch scratch;
        const auto data = scratch.folder / "data";
        const std::string plain = PlayLevel(scratch, 4, "plain", "end", {"--locale", locale, "--no-boosts"});
        const std::string crafting = PlayLevel(scratch, 4, "crafting", "end", {"--locale", locale});
        EXPECT_EQ(Field(plain, "crafted"), 0) << plain;
        EXPECT_GE(Field(crafting, "crafted"), 1) << crafting;
        EXPECT_NE(crafting.find("\"won\":true"), std::string::npos) << crafting;
        const std::string profile = testsupport::ReadText(data / "Velkar Games" / "Valdor Roads" / "player_0.dat");
        EXPECT_NE(profile.find("<booster pos=\"3\" id=\"treads\""), std::string::npos) << profile;

        const Image without = ReadPng(scratch.folder / "plain.png");
        const Image with = ReadPng(scratch.folder / "crafting.png");
        ASSERT_EQ(with.width, 1024) << locale;
        const long difference = BoosterSlotDifference(with, without);
        // The recharging button is grey over the grass: a mean change of 15 a channel.
        EXPECT_GT(difference, 25 * 25 * 3 * 15) << locale << ": no booster button in the bar\n" << plain << "\n" << crafting;
    }
}

} // namespace
