#include "tests/e2e/ImageSupport.h"
#include "tests/e2e/ProcessSupport.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <regex>

namespace {

using testsupport::Image;
using testsupport::IsGold;
using testsupport::PixelAt;
using testsupport::Process;
using testsupport::ReadPng;
using testsupport::SRgb;
using testsupport::Scratch;

using testsupport::kAutoplay;

// Gold pixels in the box of half-size r around (x, y) of a 1024x768 shot.
int GoldAround(const Image& image, int x, int y, int r)
{
    int gold = 0;
    for (int py = y - r; py <= y + r; ++py)
        for (int px = x - r; px <= x + r; ++px)
            if (px >= 0 && py >= 0 && px < image.width && py < image.height && IsGold(PixelAt(image, px, py))) ++gold;
    return gold;
}

// The middle star above the markers of levels 1-5 on the map's shot: the marker's place on
// the map (which the playtester drags back to its start) and the star's offset (0, -32).
struct SMarker {
    int level;
    int x;
    int y;
};
constexpr SMarker kMarkers[] = {{1, 70, 198}, {2, 126, 276}, {3, 157, 372}, {4, 186, 467}, {5, 227, 558}};

// The playtester plays levels 1 to last one after another through the win window's "next"
// button, presses "menu" after the last, and the map shows the stars earned by every
// marker while the profile on disk holds them.
void PlaySequenceToTheMap(int last)
{
    Scratch scratch;
    const auto map = scratch.folder / "map.png";
    const std::string range = "1-" + std::to_string(last);
    Process run({kAutoplay, "--run-dir", XAL_RUN_DIR, "--play-levels", range, "--shot", "end:" + map.string()}, ".",
                scratch.folder / "out.txt");
    ASSERT_EQ(run.Wait(std::chrono::seconds(600)), 0) << run.Output();
    const std::string out = run.Output();
    for (int level = 1; level <= last; ++level)
        EXPECT_NE(out.find("{\"level\":" + std::to_string(level) + ",\"won\":true,"), std::string::npos)
            << "level " << level << "\n" << out;
    EXPECT_NE(out.find("{\"sequence\":[1," + std::to_string(last) + "],\"won_all\":true,\"levels_won\":" +
                       std::to_string(last) + ",\"on_map\":true}"),
              std::string::npos)
        << out;

    const Image after = ReadPng(map);
    ASSERT_EQ(after.width, 1024);
    for (const SMarker& marker : kMarkers) {
        if (marker.level > last) break;
        EXPECT_GT(GoldAround(after, marker.x, marker.y, 6), 40) << "a star above marker " << marker.level;
    }

    bool held = false;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(scratch.folder / "data")) {
        if (entry.path().filename() != "player_0.dat") continue;
        const std::string profile = testsupport::ReadText(entry.path());
        held = true;
        for (int level = 1; level <= last; ++level)
            held = held &&
                   std::regex_search(profile, std::regex("<level id=\"" + std::to_string(level) + "\" stars=\"[123]\""));
    }
    EXPECT_TRUE(held) << "the profile file holds stars for levels " << range;
}

TEST(PlaySequence, LevelsOneToFiveEndOnTheMapWithTheirStars) { PlaySequenceToTheMap(5); }

} // namespace
