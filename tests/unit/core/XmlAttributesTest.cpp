// The one number rule of data files, and how its floats become ints.
#include "Engine/core/XmlAttributes.h"

#include <cfloat>
#include <climits>
#include <cmath>
#include <gtest/gtest.h>

namespace {

TEST(XmlAttributes, ReadFloatTellsWhetherTheValueHoldsANumber)
{
    // Trailing text is ignored, so "0x1p3" gives the 0 before the x, and overflow is held at
    // FLT_MAX with its sign. The words nan and inf count as no number.
    const struct {
        const char* text;
        bool number;
        float value;
    } cases[] = {
        {"12px", true, 12.0f},   {" -2.5e1", true, -25.0f}, {".5", true, 0.5f},     {"1e999", true, FLT_MAX},
        {"-1e999", true, -FLT_MAX}, {"0x1p3", true, 0.0f},  {"nan", false, 0.0f},   {"NAN", false, 0.0f},
        {"inf", false, 0.0f},    {"-infinity", false, 0.0f}, {"x", false, 0.0f},    {"", false, 0.0f},
        {"-", false, 0.0f},      {".", false, 0.0f},
    };
    for (const auto& c : cases) {
        // The 7 is no expected result, so a ReadFloat that left its output untouched on "x" would
        // fail here: it has to write 0.
        float value = 7.0f;
        EXPECT_EQ(Xal::Attr::ReadFloat(c.text, value), c.number) << c.text;
        EXPECT_EQ(value, c.value) << c.text;
        EXPECT_EQ(Xal::Attr::ToFloat(c.text), c.value) << c.text;
    }
}

TEST(XmlAttributes, TruncateToIntHoldsEveryFloatWithinTheIntRange)
{
    // Fractions are cut towards zero, so -2.9 gives -2. A plain cast of 1e10 or NaN to int is
    // undefined in C++.
    const struct {
        double value;
        int expected;
    } cases[] = {
        {2.9, 2},           {-2.9, -2},          {1e10, INT_MAX},       {-1e10, INT_MIN},
        {double(FLT_MAX), INT_MAX}, {std::nan(""), 0}, {HUGE_VAL, INT_MAX}, {-HUGE_VAL, INT_MIN},
        {2147483647.0, INT_MAX}, {-2147483648.0, INT_MIN},
    };
    for (const auto& c : cases) EXPECT_EQ(Xal::Attr::TruncateToInt(c.value), c.expected) << c.value;
}

} // namespace
