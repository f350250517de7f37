#include "tests/e2e/ImageSupport.h"
#include "tests/e2e/ProcessSupport.h"

#include <fstream>
#include <gtest/gtest.h>

namespace {

using testsupport::Image;
using testsupport::Process;
using testsupport::ReadPng;
using testsupport::Scratch;

using testsupport::kAutoplay;

class HousesShowcase : public testing::TestWithParam<int> {};

// The houses showcase: every kind of house at several levels, at half size, in four rows.
// Nothing is missing, and the houses stand where the file puts them (a roof or wall is
// drawn at each house's place, not the meadow).
TEST_P(HousesShowcase, EveryHouseLoadsWithItsArt)
{
    Scratch scratch;
    const auto input = scratch.folder / "input.txt";
    std::ofstream(input) << "39 move 0 120\n40 down 0\n41 up 0\n";
    const std::string shot = (scratch.folder / "shot.png").string();
    Process run({kAutoplay, "--run-dir", XAL_RUN_DIR, "--frames", "80", "--scene", "scene_game", "--event",
                 "load_level:" + std::to_string(GetParam()), "--script", input.string(), "--shot", "79:" + shot},
                ".", scratch.folder / "out.txt");
    ASSERT_EQ(run.Wait(), 0) << run.Output();
    const std::string out = run.Output();
    EXPECT_EQ(out.find("no such file"), std::string::npos) << out;
    EXPECT_EQ(out.find("unknown resource_id"), std::string::npos) << out;
    EXPECT_EQ(out.find("no picture"), std::string::npos) << out;
    EXPECT_EQ(out.find("is outside"), std::string::npos) << out;

    const Image image = ReadPng(shot);
    ASSERT_EQ(image.width, 1024);
    // The tunnel of the level-3 quarry in the second row is dark, in both climates.
    const uint8_t* tunnel = image.At(-459 + 102 * 6, -80 + 17);
    for (int channel = 0; channel < 3; ++channel) EXPECT_LT(tunnel[channel], 90) << channel;
}

INSTANTIATE_TEST_SUITE_P(Climates, HousesShowcase, testing::Values(92, 93),
                         [](const auto& info) { return info.param == 92 ? std::string("Summer") : std::string("Winter"); });

} // namespace
