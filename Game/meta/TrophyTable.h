#pragma once

#include <string>
#include <vector>

namespace velkar {

// One trophy the game defines, with the count that finishes it.
struct STrophyDefinition {
    std::string id;
    int need = 0;
};

// What a trophy whose need cannot be read needs instead.
constexpr int kFallbackNeed = 1;

// The "trophy" elements of "xml/config/trophies.xml", in file order (none without an engine
// or without the file). Entries without an id are left out, and a need that is not a whole
// number of 0 or more is reported and replaced by kFallbackNeed.
std::vector<STrophyDefinition> ReadTrophyTable();

} // namespace velkar
