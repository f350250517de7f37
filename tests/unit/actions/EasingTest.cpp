/*
 * Compares the easing function with tabulated values inside the run, then checks both ends and a
 * duration of zero. The arguments are the easing index, the elapsed time, the start value, the
 * change (not the end value) and the duration.
 */
#include "Engine/actions/Easing.h"

#include <gtest/gtest.h>

namespace {

using Xal::Ease;

// Each easing from 10 by 20 over 2 s, at a quarter, the half and three quarters of the
// time, against the closed forms worked out by hand.
TEST(Easing, ValuesAtAQuarterHalfAndThreeQuartersMatchTheClosedForms)
{
    // Index 1 at a quarter is 10 + 20 * 0.25 * 0.25 = 11.25. Indexes outside 0 to 20, here 25 and
    // -1, give the same straight line as index 0.
    const struct {
        int index;
        float values[3];
    } cases[] = {
        {0, {15.0000f, 20.0000f, 25.0000f}},  {1, {11.2500f, 15.0000f, 21.2500f}},
        {2, {18.7500f, 25.0000f, 28.7500f}},  {3, {12.5000f, 20.0000f, 27.5000f}},
        {4, {17.5000f, 20.0000f, 22.5000f}},  {5, {10.3125f, 12.5000f, 18.4375f}},
        {6, {21.5625f, 27.5000f, 29.6875f}},  {7, {11.2500f, 20.0000f, 28.7500f}},
        {8, {18.7500f, 20.0000f, 21.2500f}},  {9, {9.8895f, 9.6875f, 11.7678f}},
        {10, {28.2322f, 30.3125f, 30.1105f}}, {11, {9.7184f, 20.0000f, 30.2816f}},
        {12, {15.0000f, 20.0000f, 25.0000f}}, {13, {10.6351f, 12.6795f, 16.7712f}},
        {14, {23.2288f, 27.3205f, 29.3649f}}, {15, {11.3397f, 20.0000f, 28.6603f}},
        {16, {18.6603f, 20.0000f, 21.3397f}}, {17, {11.5224f, 15.8579f, 22.3463f}},
        {18, {17.6537f, 24.1421f, 28.4776f}}, {19, {17.0711f, 20.0000f, 22.9289f}},
        {20, {12.9289f, 20.0000f, 27.0711f}}, {25, {15.0000f, 20.0000f, 25.0000f}},
        {-1, {15.0000f, 20.0000f, 25.0000f}},
    };
    for (const auto& c : cases) {
        for (int i = 0; i < 3; ++i) {
            // Times 0.5, 1 and 1.5 of the 2 s.
            const float t = 0.5f * float(i + 1);
            EXPECT_NEAR(Ease(c.index, t, 10, 20, 2), c.values[i], 2e-3f) << "easing " << c.index << " at " << t;
        }
    }
}

TEST(Easing, EveryEasingStartsAtTheStartAndEndsExactlyAtTheEnd)
{
    for (int index = 0; index <= 20; ++index) {
        EXPECT_NEAR(Ease(index, 0, 10, 20, 2), 10.0f, 1e-4f) << "easing " << index;
        EXPECT_NEAR(Ease(index, 2, 10, 20, 2), 30.0f, 1e-4f) << "easing " << index;
    }
    // These are compared exactly, without a tolerance: 3 at the start and 3 - 7 = -4 at the end.
    for (int elastic : {9, 10, 11}) {
        EXPECT_EQ(Ease(elastic, 0, 3, -7, 0.4f), 3.0f);
        EXPECT_EQ(Ease(elastic, 0.4f, 3, -7, 0.4f), -4.0f);
    }
}

TEST(Easing, AZeroDurationIsAtItsEndAtOnce)
{
    // Time over duration would be 0 / 0 here, so the end value 10 + 5 has to come without that
    // division.
    for (int index : {0, 9, 13, 20}) EXPECT_EQ(Ease(index, 0, 10, 5, 0), 15.0f) << "easing " << index;
}

} // namespace
