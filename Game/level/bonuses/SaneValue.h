#pragma once

// Configuration values of bonuses and boosters come from data authors and modders: a value
// that is missing, not a number or out of its range is replaced, and said once.

#include <string>

namespace Xal {
class CConfig;
}

namespace velkar {

struct SValueRange {
    float low;
    float high;
    float fallback; // for a missing value or one that is not a number
};

// The float key of config within range; file names the file in the message.
float SaneFloat(const Xal::CConfig& config, const std::string& key, const SValueRange& range, const std::string& file);
// The value within range; what names it in the message.
float SaneFloat(float value, const SValueRange& range, const std::string& what);
// Whether the float key is present at all.
bool HasFloat(const Xal::CConfig& config, const std::string& key);

} // namespace velkar
