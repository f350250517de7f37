// Level 1 as a newcomer meets it, in English and in Russian: the story dialog's balloons,
// then the tutorial's first lesson with its arrow on the cannon ball, followed by real clicks
// to the win.
#include "tests/e2e/ImageSupport.h"
#include "tests/e2e/EditionRun.h"
#include "tests/e2e/ProcessSupport.h"

#include <gtest/gtest.h>

namespace {

using testsupport::Image;
using testsupport::PixelAt;
using testsupport::Process;
using testsupport::ReadPng;
using testsupport::Scratch;

using testsupport::kAutoplay;

bool IsParchment(const Image& image, int x, int y)
{
    const auto p = PixelAt(image, x, y);
    return p.r > 200 && p.g > 190 && p.b > 140;
}

bool IsGold(const Image& image, int x, int y)
{
    const auto p = PixelAt(image, x, y);
    return p.r > 200 && p.g > 140 && p.b < 120;
}

// Dark ink on the parchment: some text is drawn in the box.
int InkPixels(const Image& image, int left, int top, int right, int bottom)
{
    int ink = 0;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x) {
            const auto p = PixelAt(image, x, y);
            if (p.r < 140 && p.g < 120 && p.b < 100) ++ink;
        }
    return ink;
}

TEST(DialogAndTutorial, LevelOneOpensWithItsStoryAndFirstLessonAndIsWonByClicksInBothLanguages)
{
    for (const std::string locale : {"en", "ru"}) {
        Scratch scratch;
        const auto run = testsupport::LocaleRunFolder(scratch, locale);
        const auto balloon = scratch.folder / "balloon.png", lesson = scratch.folder / "lesson.png";
        // Without the playtester the first balloon settles and is read.
        Process look({kAutoplay, "--run-dir", run.string(), "--frames", "80", "--scene", "scene_game", "--event",
                      "load_level:1", "--shot", "60:" + balloon.string()},
                     ".", scratch.folder / "look.txt");
        ASSERT_EQ(look.Wait(std::chrono::seconds(60)), 0) << look.Output();
        EXPECT_EQ(look.Output().find("no such file"), std::string::npos) << look.Output();
        EXPECT_EQ(look.Output().find("Dialog:"), std::string::npos) << look.Output();
        const Image first = ReadPng(balloon);
        ASSERT_EQ(first.width, 1024);
        // The left balloon below the mayor holds his words; the picture's frame is above it.
        EXPECT_TRUE(IsParchment(first, 200, 700)) << locale;
        EXPECT_GT(InkPixels(first, 180, 615, 540, 700), 300) << locale;
        const auto corner = PixelAt(first, 5, 5);
        EXPECT_LT(corner.r + corner.g + corner.b, 120) << "the level is dimmed behind the dialog";

        // The playtester clicks through the balloons, starts, and follows the lesson.
        Process play({kAutoplay, "--run-dir", run.string(), "--play-level", "1", "--shot", "96:" + lesson.string()},
                     ".", scratch.folder / "play.txt");
        ASSERT_EQ(play.Wait(std::chrono::seconds(180)), 0) << play.Output();
        const std::string out = play.Output();
        EXPECT_NE(out.find("click on dialog"), std::string::npos) << out;
        EXPECT_NE(out.find("click on tutorial:Ball1"), std::string::npos) << out;
        EXPECT_NE(out.find("click on tutorial_continue"), std::string::npos) << out;
        EXPECT_EQ(out.find("tutorial_close"), std::string::npos) << out;
        EXPECT_NE(out.find("{\"level\":1,\"won\":true,"), std::string::npos) << out;
        const Image step = ReadPng(lesson);
        // The arrow above the cannon ball (52, 46) and the hint card with its text.
        EXPECT_TRUE(IsGold(step, 564, 345)) << locale;
        EXPECT_TRUE(IsParchment(step, 160, 225)) << locale;
        EXPECT_GT(InkPixels(step, 150, 130, 540, 210), 300) << locale;
    }
}

} // namespace
