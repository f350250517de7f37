#include "tests/e2e/ImageSupport.h"
#include "tests/e2e/ProcessSupport.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace {

using testsupport::Image;
using testsupport::IsGold;
using testsupport::PixelAt;
using testsupport::SRgb;
using testsupport::Process;
using testsupport::ReadPng;
using testsupport::Scratch;

using testsupport::kAutoplay;

// Where screenshots are kept for a person to look at (beside the test's scratch folder,
// which is removed): XAL_SHOTS_DIR when set.
void Keep(const std::filesystem::path& shot)
{
    if (const char* dir = std::getenv("XAL_SHOTS_DIR")) {
        std::filesystem::create_directories(dir);
        std::filesystem::copy_file(shot, std::filesystem::path(dir) / shot.filename(),
                                   std::filesystem::copy_options::overwrite_existing);
    }
}

// Level 1 won at once: the win window rates it three stars, the stars grow in one by one
// and the profile on disk keeps them.
TEST(LevelWindows, WinningLevelOneShowsThreeStarsAndSavesThem)
{
    Scratch scratch;
    const auto input = scratch.folder / "input.txt";
    // Three clicks hurry the story's balloons, then the click that starts the level; the win
    // reported at load follows half a second later.
    std::ofstream(input) << testsupport::kLevelOneStoryClicks << "59 move 0 120\n60 down 0\n61 up 0\n";
    const auto early = scratch.folder / "win_early.png";
    const auto shot = scratch.folder / "win_window.png";
    Process run({kAutoplay, "--run-dir", XAL_RUN_DIR, "--frames", "340", "--scene", "scene_game", "--event",
                 "load_level:1", "--event", "debug_win", "--script", input.string(), "--shot", "140:" + early.string(), "--shot",
                 "339:" + shot.string(), "--state", (scratch.folder / "state.json").string()},
                ".", scratch.folder / "out.txt");
    ASSERT_EQ(run.Wait(), 0) << run.Output();
    EXPECT_EQ(run.Output().find("no such file"), std::string::npos) << run.Output();
    Keep(shot);
    const std::string state = testsupport::ReadText(scratch.folder / "state.json");
    EXPECT_NE(state.find("\"Win Window\""), std::string::npos);

    const Image first = ReadPng(early);
    const Image last = ReadPng(shot);
    // Star sockets: left and right at (-130, -5), the middle one raised to (0, -25).
    EXPECT_FALSE(IsGold(PixelAt(first, 512 + 130, 384 - 5))) << "the third star has not landed yet";
    for (const auto& [x, y] : {std::pair{512 - 130, 384 - 5}, {512, 384 - 25}, {512 + 130, 384 - 5}}) {
        const SRgb star = PixelAt(last, x, y);
        EXPECT_TRUE(IsGold(star)) << x << "," << y << ": " << star.r << " " << star.g << " " << star.b;
    }
    // The parchment panel around them.
    const SRgb panel = PixelAt(last, 512, 384 + 70);
    EXPECT_GT(panel.r, 200);
    EXPECT_GT(panel.g, 180);

    bool found = false;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(scratch.folder / "data")) {
        if (entry.path().filename() != "player_0.dat") continue;
        const std::string text = testsupport::ReadText(entry.path());
        found = text.find("<level id=\"1\" stars=\"3\"") != std::string::npos;
    }
    EXPECT_TRUE(found) << "the profile file holds three stars for level 1";
}

// The HUD's menu button opens the pause window over the level.
TEST(LevelWindows, TheMenuButtonOpensThePauseWindow)
{
    Scratch scratch;
    const auto input = scratch.folder / "input.txt";
    // Past the story, start the level, then press the menu button in the lower right corner
    // (the first lesson lets it through).
    std::ofstream(input) << testsupport::kLevelOneStoryClicks
                         << "59 move 0 120\n60 down 0\n61 up 0\n120 move 468 338\n121 down 0\n122 up 0\n";
    const auto shot = scratch.folder / "pause_window.png";
    Process run({kAutoplay, "--run-dir", XAL_RUN_DIR, "--frames", "170", "--scene", "scene_game", "--event",
                 "load_level:1", "--script", input.string(), "--shot", "169:" + shot.string(), "--state",
                 (scratch.folder / "state.json").string()},
                ".", scratch.folder / "out.txt");
    ASSERT_EQ(run.Wait(), 0) << run.Output();
    EXPECT_EQ(run.Output().find("no such file"), std::string::npos) << run.Output();
    Keep(shot);
    const std::string state = testsupport::ReadText(scratch.folder / "state.json");
    EXPECT_NE(state.find("\"PauseMenu\""), std::string::npos);
    const Image image = ReadPng(shot);
    // A wooden button in the middle of the window, parchment beside it.
    const SRgb button = PixelAt(image, 512 - 90, 384 - 110);
    EXPECT_GT(button.r, button.b + 40);
    const SRgb panel = PixelAt(image, 512 - 150, 384);
    EXPECT_GT(panel.r, 200);
}

} // namespace
