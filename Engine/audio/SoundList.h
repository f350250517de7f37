#pragma once

#include <string>
#include <vector>

namespace pugi {
class xml_node;
}

namespace Xal {

// One "sound" entry of a sound list file. Flags follow the data files' one rule: true
// when the value starts with 1, t, T, y or Y.
struct SSoundEntry {
    std::string name;
    std::string path;
    std::string group;
    float volume = 1.0f;
    bool streamed = false;
    bool looped = false;
};

// The "sound" children of root, in file order.
std::vector<SSoundEntry> ReadSoundList(const pugi::xml_node& root);

} // namespace Xal
