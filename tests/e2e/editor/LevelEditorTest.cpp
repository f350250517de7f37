#include "tests/e2e/ImageSupport.h"
#include "tests/e2e/ProcessSupport.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

using testsupport::Image;
using testsupport::Process;
using testsupport::ReadPng;
using testsupport::Scratch;

using testsupport::kAutoplay;

// The designer's hand: the level emptied (M), a road of three points drawn in path mode, F5
// twice on the last point (the first only leaves fullscreen) to make it the end point, F5
// with nothing selected to ask for two cleared obstacles in the startup script, two
// boulders dropped inside the two pairs, then F3.
constexpr const char* kInput = R"(5 key 0x4D
10 move 400 -340
11 down 0
12 up 0
20 move -300 150
21 down 0
22 up 0
30 move 0 150
31 down 0
32 up 0
40 move 250 -50
41 down 0
42 up 0
50 key 0x74
55 key 0x74
70 key 0x1B
80 key 0x74
100 move 400 -295
101 down 0
102 up 0
110 move -315 -164
111 down 0
112 up 0
120 move -150 150
121 down 0
122 up 0
130 move 400 -295
131 down 0
132 up 0
140 move -315 -164
141 down 0
142 up 0
150 move 125 50
151 down 0
152 up 0
160 key 0x72
)";

// Stands in for the user's text editor: edits the files it is given in place.
constexpr const char* kFakeEditor = R"(#!/bin/sh
for f in "$@"; do
  case "$f" in
    */init.lua) echo 'g_GameHelper:RegisterEndPoint(g_Point)' > "$f";;
    */startup.lua) sed -i 's/E_TASK_CLEAN_ROAD, 3/E_TASK_CLEAN_ROAD, 2/' "$f";;
  esac
done
)";

bool IsStone(const Image& image, int x, int y)
{
    const uint8_t* p = image.At(x, y);
    return std::abs(int(p[0]) - int(p[1])) < 20 && std::abs(int(p[1]) - int(p[2])) < 25 && p[0] > 120;
}

size_t Count(const std::string& text, const std::string& part)
{
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

// A level drawn, scripted and saved by scripted input alone is played from the user's data
// folder: the playtester wins it with the two boulders cleared.
TEST(LevelEditor, DrawnLevelIsSavedAndWon)
{
    Scratch scratch;
    const auto editor = scratch.folder / "fake-editor";
    std::ofstream(editor) << kFakeEditor;
    ::chmod(editor.c_str(), 0755);
    const char* visual = std::getenv("VISUAL");
    const std::string oldVisual = visual ? visual : "";
    ::setenv("VISUAL", editor.c_str(), 1);
    std::ofstream(scratch.folder / "input.txt") << kInput;
    const auto placed = scratch.folder / "placed.png";
    Process draw({kAutoplay, "--run-dir", XAL_RUN_DIR, "--frames", "240", "--scene", "scene_editor", "--event",
                  "load_level:1", "--script", (scratch.folder / "input.txt").string(), "--shot", "155:" + placed.string()},
                 ".", scratch.folder / "draw.txt");
    const int drawn = draw.Wait(std::chrono::seconds(120));
    if (visual) ::setenv("VISUAL", oldVisual.c_str(), 1);
    else ::unsetenv("VISUAL");
    ASSERT_EQ(drawn, 0) << draw.Output();
    const std::string out = draw.Output();
    const auto saved = scratch.folder / "data" / "Velkar Games" / "Valdor Roads" / "levels" / "1" / "path.xml";
    EXPECT_NE(out.find("Info: Level 1 saved to " + saved.string()), std::string::npos) << out;
    EXPECT_NE(out.find("(edited level)"), std::string::npos) << out;
    EXPECT_EQ(out.find("Scripts:"), std::string::npos) << out;

    const std::string level = testsupport::ReadText(saved);
    EXPECT_EQ(Count(level, "<point "), 5u) << level;
    EXPECT_EQ(Count(level, "<pair "), 4u) << level;
    EXPECT_EQ(Count(level, "resource_id=\"game_obstacle_boulder\""), 2u) << level;
    EXPECT_NE(level.find("script_init=\"g_GameHelper:RegisterEndPoint(g_Point)&#10;\""), std::string::npos) << level;
    EXPECT_NE(level.find("E_TASK_CLEAN_ROAD, 2"), std::string::npos) << level;

    const Image shot = ReadPng(placed);
    EXPECT_TRUE(IsStone(shot, -150, 140)) << "no boulder where the first was dropped";
    EXPECT_TRUE(IsStone(shot, 125, 40)) << "no boulder where the second was dropped";

    Process play({kAutoplay, "--run-dir", XAL_RUN_DIR, "--play-level", "1"}, ".", scratch.folder / "play.txt");
    ASSERT_EQ(play.Wait(std::chrono::seconds(120)), 0) << play.Output();
    const std::string report = play.Output();
    EXPECT_NE(report.find(R"({"level":1,"won":true,)"), std::string::npos) << report;
    EXPECT_NE(report.find(R"("clicks_placed":2,)"), std::string::npos) << report;
}

} // namespace
