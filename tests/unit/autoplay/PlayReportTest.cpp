/*
 * Checks that seconds are written for JSON with one decimal, so 19.54 gives 19.5, and that NaN and
 * both infinities give null, since JSON has no number for them.
 */
#include "tools/autoplay/PlaySession.h"

#include <gtest/gtest.h>
#include <limits>

namespace {

TEST(PlayReport, SecondsAreJsonNumbersOrNull)
{
    const struct {
        float seconds;
        const char* json;
    } cases[] = {
        {19.54f, "19.5"},
        {0.0f, "0.0"},
        {240.0f, "240.0"},
        {std::numeric_limits<float>::quiet_NaN(), "null"},
        {-std::numeric_limits<float>::quiet_NaN(), "null"},
        {std::numeric_limits<float>::infinity(), "null"},
        {-std::numeric_limits<float>::infinity(), "null"},
    };
    for (const auto& c : cases) EXPECT_EQ(autoplay::JsonSeconds(c.seconds), c.json) << c.seconds;
}

} // namespace
