/*
 * Checks the arithmetic that fits a fixed design area into a window and maps mouse pixels back to
 * logical units. FitDisplay fills the metrics first, and MapMouse then relies on them, so each
 * mouse test begins with a fit. The origin of logical coordinates is the centre of the window.
 */
#include "Engine/core/ScreenMetrics.h"

#include <gtest/gtest.h>

using Xal::FitDisplay;
using Xal::MapMouse;
using Xal::SScreenMetrics;
using Xal::Vector;

namespace {

const Vector kDesign{1024, 768, 0};

struct FitCase {
    const char* name;
    Vector physical;
    float scale;
    Vector visible;
    // In physical pixels, and zero or negative: minus half the space left over. For 1920 x 1080
    // the design area is 1024 * 1.40625 = 1440 pixels wide, which leaves 480 and gives -240.
    Vector offset;
};

class DisplayFit : public testing::TestWithParam<FitCase> {};

TEST_P(DisplayFit, KeepsTheDesignAreaUnstretched)
{
    const FitCase& c = GetParam();
    SScreenMetrics screen;
    FitDisplay(screen, kDesign, c.physical);
    // Both axes are compared with the same number, because unequal scales would stretch the
    // picture.
    EXPECT_FLOAT_EQ(screen.scale.x, c.scale);
    EXPECT_FLOAT_EQ(screen.scale.y, c.scale);
    EXPECT_FLOAT_EQ(screen.visibleSize.x, c.visible.x);
    EXPECT_FLOAT_EQ(screen.visibleSize.y, c.visible.y);
    EXPECT_FLOAT_EQ(screen.offset.x, c.offset.x);
    EXPECT_FLOAT_EQ(screen.offset.y, c.offset.y);
}

INSTANTIATE_TEST_SUITE_P(
    Windows, DisplayFit,
    testing::Values(FitCase{"design", {1024, 768}, 1.0f, {1024, 768}, {0, 0}},
                    // Wide: full height, extra logical width at the sides.
                    FitCase{"hd", {1920, 1080}, 1.40625f, {1920 / 1.40625f, 768}, {-240, 0}},
                    // Narrower than 4:3: full width, bands of 32 pixels above and below.
                    FitCase{"sxga", {1280, 1024}, 1.25f, {1024, 768}, {0, -32}},
                    FitCase{"half", {512, 384}, 0.5f, {1024, 768}, {0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MouseMapping, WindowCentreIsTheLogicalOrigin)
{
    SScreenMetrics screen;
    FitDisplay(screen, kDesign, {1920, 1080});
    const Vector centre = MapMouse(screen, kDesign, 960, 540);
    EXPECT_NEAR(centre.x, 0.0f, 1e-4);
    EXPECT_NEAR(centre.y, 0.0f, 1e-4);
    const Vector corner = MapMouse(screen, kDesign, 0, 0);
    // This is about -683, beyond the design edge at -512, because a wide window shows extra
    // logical width at the sides.
    EXPECT_NEAR(corner.x, -960 / 1.40625f, 1e-3);
    EXPECT_NEAR(corner.y, -384.0f, 1e-3);
}

TEST(MouseMapping, BelowTheBandYStaysAtTheEdgeAndXIsNotClamped)
{
    SScreenMetrics screen;
    FitDisplay(screen, kDesign, {1280, 1024});
    // The picture ends at pixel row 992, so row 1020 lies in the lower band. Unclamped it would
    // map to (1020 - 32) / 1.25 - 384 = 406.4. The x of 1380 maps to 1380 / 1.25 - 512 = 592 and
    // is kept.
    const Vector below = MapMouse(screen, kDesign, 1280 + 100, 1020);
    EXPECT_FLOAT_EQ(below.y, 384.0f);
    EXPECT_GT(below.x, 512.0f);
    // Row 2 lies in the upper band and would map to -408 without the clamp.
    const Vector above = MapMouse(screen, kDesign, 640, 2);
    EXPECT_FLOAT_EQ(above.y, -384.0f);
}

} // namespace
