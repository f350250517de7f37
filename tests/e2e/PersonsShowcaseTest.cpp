// The persons' showcase run by xal-autoplay: every character's art loads from the pack (no
// placeholder, no missing file) and the figures animate and walk between screenshots.
#include "tests/e2e/ImageSupport.h"
#include "tests/e2e/ProcessSupport.h"

#include <gtest/gtest.h>

namespace {

using testsupport::Image;
using testsupport::Process;
using testsupport::Scratch;

using testsupport::kAutoplay;

long Difference(const Image& a, const Image& b, int x0, int y0, int x1, int y1)
{
    long total = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            for (int c = 0; c < 3; ++c) total += std::abs(int(a.At(x, y)[c]) - int(b.At(x, y)[c]));
    return total;
}

TEST(PersonsShowcase, EveryCharacterLoadsAndTheFiguresMove)
{
    Scratch scratch;
    const auto shot = [&](int frame) { return (scratch.folder / (std::to_string(frame) + ".png")).string(); };
    Process autoplay({kAutoplay, "--run-dir", XAL_RUN_DIR, "--frames", "200", "--dt", "0.016", "--screen",
                      "xml/screens/showcase/persons.xml", "--shot", "60:" + shot(60), "--shot", "190:" + shot(190)},
                     ".", scratch.folder / "output.txt");
    ASSERT_EQ(autoplay.Wait(), 0) << autoplay.Output();
    const std::string output = autoplay.Output();
    EXPECT_EQ(output.find("no such file"), std::string::npos) << output;
    const Image early = testsupport::ReadPng(shot(60));
    const Image late = testsupport::ReadPng(shot(190));
    ASSERT_EQ(early.width, 1024);
    // The runners along the top have moved on; the figures below swing their tools and breathe.
    EXPECT_GT(Difference(early, late, 0, 40, 1024, 210), 100000);
    EXPECT_GT(Difference(early, late, 0, 220, 1024, 700), 20000);
}

} // namespace
