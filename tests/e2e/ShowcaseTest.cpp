/*
 * Runs the autoplay program as a child process on two showcase screens and judges it from outside,
 * by its exit code, its log, a JSON state dump and a PNG screenshot. One test runs the same screen
 * for two lengths and compares the dumps to measure motion; the other runs one screen under two
 * languages and compares titles and pixels. Each run must finish before its files are read, and
 * files are named per run because runs of a test share one scratch folder.
 */
#include "tests/e2e/EditionRun.h"
#include "tests/e2e/ImageSupport.h"
#include "tests/e2e/ProcessSupport.h"

#include <gtest/gtest.h>
#include <cstring>
#include <regex>

namespace {

using testsupport::Image;
using testsupport::Process;
using testsupport::ReadPng;
using testsupport::Scratch;
namespace fs = std::filesystem;

using testsupport::kAutoplay;

// The angle the state dump gives the first object with this id.
float AngleOf(const std::string& state, const std::string& id)
{
    std::smatch match;
    // `[^}]*?` cannot cross a closing brace, so the angle comes from the same object as the id.
    // The id goes into the pattern unescaped and must hold no regex metacharacters.
    const std::regex pattern("\"id\":\"" + id + "\"[^}]*?\"angle\":([-0-9.e]+)");
    return std::regex_search(state, match, pattern) ? std::stof(match[1]) : -1.0f;
}

TEST(Showcase, SceneTreeScreenShowsSpritesAnAnimationAndATurningClip)
{
    Scratch scratch;
    const auto run = [&](int frames, const std::string& name) {
        // The screenshot is taken on the last frame, counted from zero: 70 frames give "69:".
        Process autoplay({kAutoplay, "--run-dir", XAL_RUN_DIR, "--frames", std::to_string(frames), "--screen",
                          "xml/screens/showcase/scene.xml", "--shot",
                          std::to_string(frames - 1) + ":" + (scratch.folder / (name + ".png")).string(), "--state",
                          (scratch.folder / (name + ".json")).string()},
                         ".", scratch.folder / (name + ".txt"));
        // EXPECT rather than ASSERT, since a fatal assertion cannot be used where a value is
        // returned.
        EXPECT_EQ(autoplay.Wait(), 0) << autoplay.Output();
        EXPECT_EQ(autoplay.Output().find("no such file"), std::string::npos) << autoplay.Output();
        return testsupport::ReadText(scratch.folder / (name + ".json"));
    };
    const std::string early = run(10, "early");
    const std::string later = run(70, "later");

    // The clip's sails turn a quarter of a turn a second at 60 frames a second.
    const float sailsEarly = AngleOf(early, "sails");
    const float sailsLater = AngleOf(later, "sails");
    // Also catches the -1 that AngleOf returns when the object is missing.
    EXPECT_GT(sailsEarly, 0.0f);
    // 60 frames of 0.016 s are 0.96 s, or 0.24 of a turn: 86.4 degrees, give or take 6. The plain
    // subtraction does not allow for an angle that wraps between the dumps.
    EXPECT_NEAR(sailsLater - sailsEarly, 60 * 0.016f / 4.0f * 360.0f, 6.0f);

    const Image shot = ReadPng(scratch.folder / "later.png");
    ASSERT_EQ(shot.width, 1024);
    // Red must exceed blue by more than 80, so white or grey light fails however bright it is.
    const auto golden = [](const uint8_t* p) { return p[0] > 200 && p[1] > 140 && p[0] > p[2] + 80; };
    EXPECT_TRUE(golden(shot.At(0, 140))) << "the campfire burns at the bottom centre";
    const uint8_t* empty = shot.At(0, -300);
    EXPECT_LT(empty[0] + empty[1] + empty[2], 30) << "the background stays dark";
    const uint8_t* parchment = shot.At(-260, -125);
    EXPECT_GT(parchment[0], 200) << "the sign's parchment shows on the left";
}

} // namespace

namespace {

// Runs the locale showcase in a run folder whose edition points the configuration at a
// file choosing the given language; returns the state dump and the screenshot.
std::pair<std::string, Image> RunInLanguage(const Scratch& scratch, const std::string& locale)
{
    const fs::path run = testsupport::EditionRunFolder(
        scratch, locale, "<config><element id=\"locale\" type=\"string\" value=\"" + locale + "\"/></config>");
    const fs::path shot = scratch.folder / (locale + ".png");
    const fs::path state = scratch.folder / (locale + ".json");
    Process autoplay({kAutoplay, "--run-dir", run.string(), "--frames", "3", "--screen",
                      "xml/screens/showcase/locale.xml", "--shot", "2:" + shot.string(), "--state", state.string()},
                     ".", scratch.folder / (locale + ".txt"));
    EXPECT_EQ(autoplay.Wait(), 0) << autoplay.Output();
    EXPECT_EQ(autoplay.Output().find("no such file"), std::string::npos) << autoplay.Output();
    return {testsupport::ReadText(state), ReadPng(shot)};
}

TEST(Showcase, LanguageChosenByAnEditionTitlesTheWindowAndPicksPictures)
{
    Scratch scratch;
    const auto [english, englishShot] = RunInLanguage(scratch, "en");
    const auto [russian, russianShot] = RunInLanguage(scratch, "ru");
    EXPECT_NE(english.find("\"window_title\":\"Valdor Roads\""), std::string::npos) << english;
    EXPECT_NE(russian.find("\"window_title\":\"\xD0\x94\xD0\xBE\xD1\x80\xD0\xBE\xD0\xB3\xD0\xB8 "
                           "\xD0\x92\xD0\xB0\xD0\xBB\xD0\xB4\xD0\xBE\xD1\x80\xD0\xB0\""),
              std::string::npos)
        << russian;
    EXPECT_NE(russian.find("\"edition\":\"lang\""), std::string::npos);
    ASSERT_EQ(englishShot.width, 1024);
    ASSERT_EQ(russianShot.width, 1024);
    // Same sign, other words: the frame matches, the lettering does not.
    EXPECT_EQ(0, std::memcmp(englishShot.At(-115, -35), russianShot.At(-115, -35), 3));
    size_t differing = 0;
    // Samples 200 pixels along the middle row; more than a tenth of them must differ.
    for (int x = -100; x < 100; ++x)
        if (std::memcmp(englishShot.At(x, 0), russianShot.At(x, 0), 3) != 0) ++differing;
    EXPECT_GT(differing, 20u);
}

} // namespace
