// Colour values as scripts build them, at the ends of the number range.
#include "tests/unit/scene/SceneTestSupport.h"
#include "tests/unit/script/ScriptTestSupport.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

class ValueTypesScript : public testing::Test, protected testsupport::SceneFixture, protected testsupport::ScriptRunner {
protected:
    ValueTypesScript() : ScriptRunner(engine->scripts) {}
};

// Channels (floats) are truncated toward zero (NaN reads 0, the rest is held within 64-bit
// integers) and combined without integer overflow.
TEST_F(ValueTypesScript, FloatColorPacksChannelsOfAnySize)
{
    const double kHeld = 9.2e18; // the largest channel a script number is held to
    const struct {
        const char* code;
        double value;
    } cases[] = {
        {"value = SLB.FloatColor(1e18, 0, 0, 0):GetPackedColor()", double(1e18f) * 16777216.0},
        {"value = SLB.FloatColor(-1e18, 0, 0, 0):GetPackedColor()", -double(1e18f) * 16777216.0},
        {"value = SLB.FloatColor(1/0, 0, 0, 0):GetPackedColor()", kHeld * 16777216.0},
        {"value = SLB.FloatColor(0, 0, 0, 3e38):GetPackedColor()", kHeld},
        {"value = SLB.FloatColor(0/0, 1, 2, 3):GetPackedColor()", double(0x00010203)},
        {"value = SLB.FloatColor(1.9, 2.9, 3.9, 4.9):GetPackedColor()", double(0x01020304)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Script(c.code), "") << c.code;
        EXPECT_DOUBLE_EQ(Number("value"), c.value) << c.code;
    }
}

// A float colour from mixed huge channels may hold NaN: it packs as 0, out of range as 0 or 255.
TEST(FloatColor, ToColorHoldsEveryChannelWithinAByte)
{
    const float nan = std::nanf("");
    EXPECT_EQ(Xal::FloatColor(nan, 300.0f, -5.0f, 1e30f).ToColor(), Xal::Color(0, 255, 0, 255));
    EXPECT_EQ(Xal::FloatColor(128.9f, 64.0f, 32.0f, 16.0f).ToColor(), Xal::Color(128, 64, 32, 16));
}

} // namespace
