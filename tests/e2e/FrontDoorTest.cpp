// The game from a fresh profile folder: splash, loading bar, title, the mode selector of a
// first start, the start comic skipped by its button, the map, and level 1 started by two
// clicks on its marker.
#include "tests/e2e/ImageSupport.h"
#include "tests/e2e/ProcessSupport.h"

#include <gtest/gtest.h>

namespace {

using testsupport::Process;
using testsupport::ReadPng;
using testsupport::Scratch;

using testsupport::kAutoplay;

bool Near(const uint8_t* pixel, int r, int g, int b, int tolerance = 40)
{
    return std::abs(pixel[0] - r) <= tolerance && std::abs(pixel[1] - g) <= tolerance && std::abs(pixel[2] - b) <= tolerance;
}

TEST(FrontDoor, SplashPreloaderTitleMapAndLevelOneByClicks)
{
    Scratch scratch;
    const auto shot = [&](const char* name) { return (scratch.folder / name).string(); };
    const auto script = scratch.folder / "input.txt";
    // Play (first start opens the mode selector), close it; the start comic follows: its skip
    // button, then "yes"; then light and start level 1 (its marker is the left-most one: the
    // new profile's map is scrolled fully left).
    std::ofstream(script) << "600 move -330 -120\n602 down 0\n604 up 0\n"
                             "660 move 0 180\n662 down 0\n664 up 0\n"
                             "740 move -432 -348\n742 down 0\n744 up 0\n"
                             "770 move -120 90\n772 down 0\n774 up 0\n"
                             "860 move -442 -154\n862 down 0\n864 up 0\n"
                             "870 down 0\n872 up 0\n";
    Process run({kAutoplay, "--run-dir", XAL_RUN_DIR, "--frames", "940", "--script", script.string(), "--shot",
                 "90:" + shot("splash.png"), "--shot", "330:" + shot("preloader.png"), "--shot", "560:" + shot("title.png"),
                 "--shot", "640:" + shot("mode.png"), "--shot", "850:" + shot("map.png"), "--state", shot("state.json")},
                ".", scratch.folder / "out.txt");
    // Fifteen seconds of play drawn offscreen: slow on a busy machine.
    ASSERT_EQ(run.Wait(std::chrono::minutes(4)), 0) << run.Output();
    const std::string out = run.Output();
    for (const char* scene : {"scene_splash", "scene_preloader", "scene_title", "scene_map"})
        EXPECT_NE(out.find(std::string("Scene destroyed ") + scene), std::string::npos) << scene << "\n" << out;

    // Parchment of the studio card; the loading plate; the title's wooden play button; the
    // mode selector's parchment over the dimmed title; the summer meadow of the map.
    const auto splash = ReadPng(shot("splash.png"));
    ASSERT_EQ(splash.width, 1024);
    EXPECT_TRUE(Near(splash.At(-400, -300), 245, 232, 200)) << int(splash.At(-400, -300)[0]);
    const auto title = ReadPng(shot("title.png"));
    EXPECT_TRUE(Near(title.At(-420, -120), 180, 125, 75, 60));
    const auto mode = ReadPng(shot("mode.png"));
    EXPECT_TRUE(Near(mode.At(0, 140), 240, 225, 190, 40));
    const auto map = ReadPng(shot("map.png"));
    EXPECT_GT(int(map.At(-200, 300)[1]), int(map.At(-200, 300)[2]) + 30) << "green land";
    const std::string state = testsupport::ReadText(shot("state.json"));
    EXPECT_EQ(state.find("\"scene_map\""), std::string::npos) << "the map closed to start level 1";
}

} // namespace
