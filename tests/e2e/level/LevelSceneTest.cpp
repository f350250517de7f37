#include "tests/e2e/ImageSupport.h"
#include "tests/e2e/ProcessSupport.h"

#include <fstream>
#include <gtest/gtest.h>
#include <regex>

namespace {

using testsupport::Image;
using testsupport::PixelAt;
using testsupport::SRgb;
using testsupport::Process;
using testsupport::ReadPng;
using testsupport::Scratch;

using testsupport::kAutoplay;

// The text the state dump gives the first label with this id.
std::string TextOf(const std::string& state, const std::string& id)
{
    std::smatch match;
    const std::regex pattern("\"id\":\"" + id + "\"[^{]*?\"text\":\"([^\"]*)\"");
    return std::regex_search(state, match, pattern) ? match[1].str() : "<none>";
}

// Level 1 from the real pack: the start label waits for a click on the catcher, the click
// starts the level clock, and the screen shows the HUD over the painted valley.
TEST(LevelScene, LevelOneStartsOnAClickAndItsClockCounts)
{
    Scratch scratch;
    const auto input = scratch.folder / "input.txt";
    // Past the story's balloons, the start; then the first lesson: the cannon ball, and two
    // clicks to read on.
    std::ofstream(input) << testsupport::kLevelOneStoryClicks
                         << "59 move 0 120\n60 down 0\n61 up 0\n"
                            "109 move 52 46\n110 down 0\n111 up 0\n"
                            "119 move -300 100\n120 down 0\n121 up 0\n129 down 0\n130 up 0\n";
    Process run({kAutoplay, "--run-dir", XAL_RUN_DIR, "--frames", "320", "--scene", "scene_game", "--event",
                 "load_level:1", "--script", input.string(), "--shot", "58:" + (scratch.folder / "waiting.png").string(),
                 "--shot", "319:" + (scratch.folder / "playing.png").string(), "--state",
                 (scratch.folder / "state.json").string()},
                ".", scratch.folder / "out.txt");
    ASSERT_EQ(run.Wait(), 0) << run.Output();
    const std::string out = run.Output();
    EXPECT_NE(out.find("Info: After load path - time: "), std::string::npos) << out;
    EXPECT_EQ(out.find("no such file"), std::string::npos) << out;

    // Frames of 0.016 s since the click, less those the lesson held the level: 3.5 s.
    const std::string state = testsupport::ReadText(scratch.folder / "state.json");
    EXPECT_EQ(TextOf(state, "level_time_label"), "00:03") << state.substr(0, 2000);
    EXPECT_EQ(TextOf(state, "level_label"), "Level 1");
    EXPECT_EQ(TextOf(state, "start_title"), "Clear the Way");

    const Image waiting = ReadPng(scratch.folder / "waiting.png");
    const Image playing = ReadPng(scratch.folder / "playing.png");
    ASSERT_EQ(playing.width, 1024);
    // The parchment of the start label sits in the middle until the click.
    const SRgb banner = PixelAt(waiting, 512, 352);
    EXPECT_GT(banner.r, 200);
    EXPECT_GT(banner.g, 190);
    const SRgb after = PixelAt(playing, 512, 352);
    EXPECT_LT(after.r, 200) << "the label left with the click";
    // The valley: a road under road point 3 (-60, 84), grass beside it.
    const SRgb road = PixelAt(playing, 452, 468);
    EXPECT_GT(road.r, 170);
    EXPECT_GT(road.r, road.b + 40);
    const SRgb grass = PixelAt(playing, 560, 540);
    EXPECT_GT(grass.g, grass.r);
    EXPECT_GT(grass.g, grass.b);
    // The HUD: the wooden level plate in the upper left and the gold rim of the resource bar.
    const SRgb plate = PixelAt(playing, 60, 60);
    EXPECT_GT(plate.r, plate.b + 30);
    EXPECT_LT(plate.g, 160);
}

TEST(LevelScene, ALevelWithoutFilesReturnsToTheMap)
{
    Scratch scratch;
    Process run({kAutoplay, "--run-dir", XAL_RUN_DIR, "--frames", "5", "--scene", "scene_game", "--event",
                 "load_level:89", "--state", (scratch.folder / "state.json").string()},
                ".", scratch.folder / "out.txt");
    ASSERT_EQ(run.Wait(), 0) << run.Output();
    EXPECT_NE(run.Output().find("Info: Level 89 cannot be played: its road file xml/levels/89/path.xml is missing or "
                                "unreadable; back to the map"),
              std::string::npos)
        << run.Output();
    EXPECT_EQ(testsupport::ReadText(scratch.folder / "state.json").find("\"scene_game\""), std::string::npos);
}

} // namespace
