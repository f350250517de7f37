/*
 * Reads float settings and holds them to a range, logging each replacement. The config overload
 * handles a missing key itself and passes a found value to the other overload for checking.
 */
#include "Game/level/bonuses/SaneValue.h"

#include "Engine/core/Config.h"
#include "Engine/core/Log.h"

#include <cmath>
#include <limits>

namespace velkar {

namespace {
// Marks a key that GetFloat left untouched. NaN could not serve here, since it compares unequal
// even to itself.
constexpr float kAbsent = -std::numeric_limits<float>::infinity();
}

bool HasFloat(const Xal::CConfig& config, const std::string& key)
{
    float value = kAbsent;
    config.GetFloat(key, value);
    return value != kAbsent;
}

float SaneFloat(float value, const SValueRange& range, const std::string& what)
{
    // Must come before the range test: NaN fails both comparisons there and would be returned as
    // if in range.
    if (!std::isfinite(value)) {
        Xal::Info("%s is not a number; %g is used", what.c_str(), double(range.fallback));
        return range.fallback;
    }
    if (value < range.low || value > range.high) {
        // The nearer bound is kept, not the fallback: with 1 to 5, 7 gives 5.
        const float kept = value < range.low ? range.low : range.high;
        Xal::Info("%s is %g, outside %g to %g; %g is used", what.c_str(), double(value), double(range.low),
                  double(range.high), double(kept));
        return kept;
    }
    return value;
}

float SaneFloat(const Xal::CConfig& config, const std::string& key, const SValueRange& range, const std::string& file)
{
    float value = kAbsent;
    config.GetFloat(key, value);
    if (value == kAbsent) {
        Xal::Info("%s: no \"%s\"; %g is used", file.c_str(), key.c_str(), double(range.fallback));
        return range.fallback;
    }
    return SaneFloat(value, range, file + ": \"" + key + "\"");
}

} // namespace velkar
