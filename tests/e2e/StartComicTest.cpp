// The start comic of a new profile's first play, as a player sees it: the film with its
// subtitle band and skip button over the title, in English and in Russian, then the map.
#include "tests/e2e/ImageSupport.h"
#include "tests/e2e/EditionRun.h"
#include "tests/e2e/ProcessSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;
using testsupport::Process;
using testsupport::ReadPng;
using testsupport::Scratch;

using testsupport::kAutoplay;
// Play on the title (a first start opens the mode selector), then close the selector.
constexpr const char* kFirstPlay = "600 move -330 -120\n602 down 0\n604 up 0\n660 move 0 180\n662 down 0\n664 up 0\n";
// About 1.5 s into the film: its first subtitle is up.
constexpr int kFirstSubtitleFrame = 820;

// Light pixels of the subtitle's letters in the black band at the bottom of the screen.
int LetterPixels(const testsupport::Image& shot)
{
    int count = 0;
    for (int y = 320; y < 380; ++y)
        for (int x = -400; x < 400; ++x)
            count += shot.At(x, y)[0] > 200 && shot.At(x, y)[1] > 200 && shot.At(x, y)[2] > 200 ? 1 : 0;
    return count;
}

// A run folder whose edition gives the real configuration with another language.
fs::path RunFolderIn(const Scratch& scratch, const std::string& locale)
{
    std::string config = testsupport::ReadText(fs::path(XAL_TEST_FIXTURES) / "../data/xml/config.xml");
    config.insert(config.rfind("</"), "<element id=\"locale\" type=\"string\" value=\"" + locale + "\"/>\n");
    return testsupport::EditionRunFolder(scratch, locale, config);
}

struct SLanguage {
    const char* locale;
    const char* subtitle; // UTF-8, as the state dump gives it
};

class StartComic : public testing::TestWithParam<SLanguage> {};

TEST_P(StartComic, FirstPlayShowsTheFilmWithItsSubtitle)
{
    Scratch scratch;
    const fs::path run = RunFolderIn(scratch, GetParam().locale);
    const auto script = scratch.folder / "input.txt";
    std::ofstream(script) << kFirstPlay;
    const std::string shot = (scratch.folder / "comic.png").string();
    const std::string state = (scratch.folder / "state.json").string();
    const int frames = kFirstSubtitleFrame + 1;
    Process autoplay({kAutoplay, "--run-dir", run.string(), "--frames", std::to_string(frames), "--script", script.string(),
                      "--shot", std::to_string(kFirstSubtitleFrame) + ":" + shot, "--state", state},
                     ".", scratch.folder / "out.txt");
    ASSERT_EQ(autoplay.Wait(std::chrono::minutes(3)), 0) << autoplay.Output();
    EXPECT_EQ(autoplay.Output().find("no such file"), std::string::npos) << autoplay.Output();
    EXPECT_NE(testsupport::ReadText(state).find(GetParam().subtitle), std::string::npos);
    const auto image = ReadPng(shot);
    ASSERT_EQ(image.width, 1024);
    // The band is black, its letters light; the film above it is the sunny meadow (sky blue
    // at the top middle); the skip plaque is wood at the upper left.
    EXPECT_LT(int(image.At(-500, 375)[0]), 30);
    EXPECT_GT(LetterPixels(image), 1500);
    EXPECT_GT(int(image.At(300, -200)[2]), int(image.At(300, -200)[0]) + 40) << "blue sky";
    EXPECT_GT(int(image.At(-500, -350)[0]), int(image.At(-500, -350)[2]) + 40) << "wooden skip plaque";
}

INSTANTIATE_TEST_SUITE_P(Languages, StartComic,
                         testing::Values(SLanguage{"en", "Once the roads of Valdor joined every village of the valley."},
                                         SLanguage{"ru", "\xD0\x9A\xD0\xBE\xD0\xB3\xD0\xB4\xD0\xB0-\xD1\x82\xD0\xBE "
                                                         "\xD0\xB4\xD0\xBE\xD1\x80\xD0\xBE\xD0\xB3\xD0\xB8"}),
                         [](const testing::TestParamInfo<SLanguage>& info) { return std::string(info.param.locale); });

TEST(StartComicWatched, EndsOnTheMapAndIsNotShownAgain)
{
    Scratch scratch;
    const auto script = scratch.folder / "input.txt";
    // The whole film is watched; back on the title later (a second run of the same profile),
    // play goes straight to the map.
    std::ofstream(script) << kFirstPlay;
    const std::string state = (scratch.folder / "state.json").string();
    Process first({kAutoplay, "--run-dir", XAL_RUN_DIR, "--frames", "2400", "--script", script.string(), "--state", state},
                  ".", scratch.folder / "first.txt");
    ASSERT_EQ(first.Wait(std::chrono::minutes(4)), 0) << first.Output();
    EXPECT_NE(first.Output().find("Scene destroyed scene_title"), std::string::npos) << first.Output();
    EXPECT_NE(testsupport::ReadText(state).find("\"scene_map\""), std::string::npos);

    std::ofstream(script) << "600 move -330 -120\n602 down 0\n604 up 0\n";
    Process second({kAutoplay, "--run-dir", XAL_RUN_DIR, "--frames", "700", "--script", script.string(), "--state", state},
                   ".", scratch.folder / "second.txt");
    ASSERT_EQ(second.Wait(std::chrono::minutes(2)), 0) << second.Output();
    EXPECT_EQ(second.Output().find("Video size: 1024 768"), std::string::npos) << "no comic the second time";
    EXPECT_NE(testsupport::ReadText(state).find("\"scene_map\""), std::string::npos);
}

} // namespace
