// The video and particle showcase run by xal-autoplay: films play (opaque and with alpha)
// and emitters run, so the same places differ from one screenshot to the next.
#include "tests/e2e/ProcessSupport.h"
#include "tests/e2e/ImageSupport.h"

#include <gtest/gtest.h>

namespace {

using testsupport::Image;
using testsupport::Process;
using testsupport::Scratch;

using testsupport::kAutoplay;

// Sum of absolute channel differences over a square of side 2 * half around (x, y).
long Difference(const Image& a, const Image& b, int x, int y, int half)
{
    long total = 0;
    for (int j = y - half; j < y + half; ++j)
        for (int i = x - half; i < x + half; ++i)
            for (int c = 0; c < 3; ++c) total += std::abs(int(a.At(i, j)[c]) - int(b.At(i, j)[c]));
    return total;
}

// Pixels of a square whose red channel is high and clearly above blue (fire light).
int WarmPixels(const Image& image, int x, int y, int half)
{
    int count = 0;
    for (int j = y - half; j < y + half; ++j)
        for (int i = x - half; i < x + half; ++i) {
            const uint8_t* p = image.At(i, j);
            count += p[0] > 200 && p[0] > p[2] + 60 ? 1 : 0;
        }
    return count;
}

TEST(EffectsShowcase, FilmsPlayAndEmittersRunOverThePaintedMeadow)
{
    Scratch scratch;
    const int frames[] = {20, 50, 95};
    std::vector<std::string> args = {kAutoplay, "--run-dir", XAL_RUN_DIR, "--frames", "96", "--screen",
                                     "xml/screens/showcase/effects.xml"};
    for (int frame : frames) {
        args.push_back("--shot");
        args.push_back(std::to_string(frame) + ":" + (scratch.folder / (std::to_string(frame) + ".png")).string());
    }
    Process autoplay(args, ".", scratch.folder / "output.txt");
    ASSERT_EQ(autoplay.Wait(), 0) << autoplay.Output();
    const std::string output = autoplay.Output();
    EXPECT_EQ(output.find("no such file"), std::string::npos) << output;
    EXPECT_NE(output.find("Info: Video size: 256 160"), std::string::npos) << output;
    EXPECT_NE(output.find("Info: Video size: 256 128"), std::string::npos) << output;

    std::vector<Image> shots;
    for (int frame : frames) {
        shots.push_back(testsupport::ReadPng(scratch.folder / (std::to_string(frame) + ".png")));
        ASSERT_EQ(shots.back().width, 1024) << frame;
    }
    const struct {
        const char* what;
        int x, y, half;
    } moving[] = {
        {"the film on the board", -249, -140, 110},
        {"the banner over the sky", 260, -190, 60},
        {"the fire", 0, 160, 40},
        {"the ring burst", 260, 168, 90},
    };
    for (const auto& place : moving)
        for (size_t i = 1; i < shots.size(); ++i)
            EXPECT_GT(Difference(shots[i - 1], shots[i], place.x, place.y, place.half), 2000)
                << place.what << " between shots " << i - 1 << " and " << i;

    for (const Image& shot : shots) {
        EXPECT_GT(WarmPixels(shot, 0, 170, 30), 200) << "flames burn over the fire ring";
        const uint8_t* grass = shot.At(-420, 330);
        EXPECT_GT(grass[1], grass[0] + 20) << "the meadow is painted, not black";
        const uint8_t* board = shot.At(-249, -266);
        EXPECT_GT(board[0], 100) << "the wooden board frames the film";
    }
    // The still parts of the picture stay put.
    EXPECT_EQ(Difference(shots[0], shots[2], -420, 330, 10), 0);
}

} // namespace
