#pragma once

#include <string>
#include <vector>

namespace velkar {

// One trophy the game defines, with the count that finishes it.
struct STrophyDefinition {
    std::string id;
    int need = 0;
};

// The "trophy" elements of "xml/config/trophies.xml", in file order (none without an engine
// or without the file).
std::vector<STrophyDefinition> ReadTrophyTable();

} // namespace velkar
