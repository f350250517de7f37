#pragma once

#include <string>
#include <vector>

namespace velkar {

// Kinds of things a requirement list can name; the first five are the level's counters.
enum ResourceKind {
    kFood = 0,
    kWood = 1,
    kStone = 2,
    kIron = 3,
    kGold = 4,
    kUserAction = 5,
    kInventory = 6,
    kBooster = 7,
    kWorkerKind = 8,
    kOtherKind = 9,
};

// One entry of a need, give or stock list.
struct SResourceCount {
    int kind = kOtherKind;
    int count = 0;
    std::string name; // the text the kind was read from
};

using ResourceList = std::vector<SResourceCount>;

int ParseResourceKind(const std::string& name);
// The item of an "inventory:<item>" or "booster:<item>" name (the part after ':'), else the name.
std::string ItemOfName(const std::string& name);

// Reads "name|count;name|count". Malformed items (no '|', empty name, a count that is not a
// whole number, negative or too large) are left out and each is reported once, naming the
// key it came from.
ResourceList ParseResourceList(const std::string& text, const std::string& key);

} // namespace velkar
