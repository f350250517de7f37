#include "tests/e2e/ImageSupport.h"
#include "tests/e2e/ProcessSupport.h"

#include <fstream>
#include <gtest/gtest.h>

namespace {

using testsupport::Image;
using testsupport::PixelAt;
using testsupport::SRgb;
using testsupport::Process;
using testsupport::ReadPng;
using testsupport::Scratch;

using testsupport::kAutoplay;

struct SClimateCase {
    int level;
    bool winter;
};

class RoadObjectsShowcase : public testing::TestWithParam<SClimateCase> {};

// The showcase level with one object of every type on its roads: the level starts, the
// mouse rests on the boulder in the upper left, and its description appears below it,
// pushed against the left edge of the scene.
TEST_P(RoadObjectsShowcase, EveryObjectStandsOnTheRoadAndTheBoulderDescribesItself)
{
    Scratch scratch;
    const auto input = scratch.folder / "input.txt";
    std::ofstream(input) << "39 move 0 120\n40 down 0\n41 up 0\n60 move -450 -117\n";
    const std::string shot = (scratch.folder / "shot.png").string();
    Process run({kAutoplay, "--run-dir", XAL_RUN_DIR, "--frames", "100", "--scene", "scene_game", "--event",
                 "load_level:" + std::to_string(GetParam().level), "--script", input.string(), "--shot", "99:" + shot},
                ".", scratch.folder / "out.txt");
    ASSERT_EQ(run.Wait(), 0) << run.Output();
    const std::string out = run.Output();
    EXPECT_EQ(out.find("no such file"), std::string::npos) << out;
    EXPECT_EQ(out.find("unknown resource_id"), std::string::npos) << out;

    const Image image = ReadPng(shot);
    ASSERT_EQ(image.width, 1024);
    // The panel's parchment beside its title, left of the middle.
    const SRgb panel = PixelAt(image, 160, 350);
    EXPECT_GT(panel.r, 200);
    EXPECT_GT(panel.g, 185);
    EXPECT_GT(panel.r, panel.b + 25);
    // The pumpkin (third row) is orange in both climates.
    const SRgb pumpkin = PixelAt(image, 590, 537);
    EXPECT_GT(pumpkin.r, 200);
    EXPECT_LT(pumpkin.b, 90);
    // The ground between the roads: snow in winter, grass in summer.
    const SRgb ground = PixelAt(image, 960, 470);
    if (GetParam().winter) {
        EXPECT_GT(ground.b, 200);
        EXPECT_GT(ground.r, 170);
    } else {
        EXPECT_GT(ground.g, ground.r);
        EXPECT_GT(ground.g, ground.b);
    }
}

INSTANTIATE_TEST_SUITE_P(Climates, RoadObjectsShowcase,
                         testing::Values(SClimateCase{90, false}, SClimateCase{91, true}),
                         [](const auto& info) { return info.param.winter ? std::string("Winter") : std::string("Summer"); });

} // namespace
