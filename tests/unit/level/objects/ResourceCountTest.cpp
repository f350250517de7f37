/*
 * Checks how requirement texts of the form name|count;name|count are read, without loading a
 * level. One table fixes the number that each resource name maps to, the other which items survive
 * a text and whether an error is printed. The list test also ties the two together, as each entry
 * read must carry the kind that its name alone gives.
 */
#include "Game/level/objects/ResourceCount.h"

#include <gtest/gtest.h>

namespace {

using velkar::ParseResourceKind;
using velkar::ParseResourceList;

struct SKindCase {
    const char* name;
    int kind;
};

class ResourceKindTest : public testing::TestWithParam<SKindCase> {};

TEST_P(ResourceKindTest, NamesGiveTheirKind) { EXPECT_EQ(ParseResourceKind(GetParam().name), GetParam().kind); }

// Inventory and booster names are recognised by their prefix, whatever follows it. Matching is
// case-sensitive: "Wood" falls to 9 like any unknown name, while "wood" is 1.
INSTANTIATE_TEST_SUITE_P(Names, ResourceKindTest,
                         testing::Values(SKindCase{"food", 0}, SKindCase{"wood", 1}, SKindCase{"stone", 2},
                                         SKindCase{"iron", 3}, SKindCase{"gold", 4}, SKindCase{"userAction", 5},
                                         SKindCase{"inventory:rope", 6}, SKindCase{"booster:gloves", 7},
                                         SKindCase{"worker_dwarf", 8}, SKindCase{"Wood", 9}, SKindCase{"", 9}));

struct SListCase {
    const char* label;
    const char* text;
    std::vector<std::pair<std::string, int>> expected;
    bool reported;
};

class ResourceListTest : public testing::TestWithParam<SListCase> {};

TEST_P(ResourceListTest, ReadsGoodItemsAndReportsBadOnes)
{
    testing::internal::CaptureStdout();
    const velkar::ResourceList list = ParseResourceList(GetParam().text, "thing_need");
    // The capture ends before the first check, so that failure messages are not swallowed by it.
    const std::string out = testing::internal::GetCapturedStdout();
    std::vector<std::pair<std::string, int>> got;
    for (const velkar::SResourceCount& entry : list) {
        // Names keep their prefix, as in "inventory:rope", which lets the kind be worked out again
        // from the name.
        got.emplace_back(entry.name, entry.count);
        EXPECT_EQ(entry.kind, ParseResourceKind(entry.name));
    }
    EXPECT_EQ(got, GetParam().expected);
    EXPECT_EQ(out.find("Error: requirement \"thing_need\": bad item") != std::string::npos, GetParam().reported) << out;
}

// Zero is a valid count and a trailing separator is no error, but "3x" is refused as a whole and
// not read as 3. In BadAmongGood the item without a name is dropped and reported, while wood 2 and
// stone 1 are kept in order.
INSTANTIATE_TEST_SUITE_P(
    Texts, ResourceListTest,
    testing::Values(SListCase{"Empty", "", {}, false}, SListCase{"One", "wood|5", {{"wood", 5}}, false},
                    SListCase{"Two", "stone|5;inventory:rope|1", {{"stone", 5}, {"inventory:rope", 1}}, false},
                    SListCase{"TrailingSeparator", "food|2;", {{"food", 2}}, false},
                    SListCase{"Zero", "gold|0", {{"gold", 0}}, false},
                    SListCase{"NoCount", "wood|", {}, true}, SListCase{"NoName", "|5", {}, true},
                    SListCase{"Negative", "wood|-3", {}, true}, SListCase{"NotANumber", "wood|abc", {}, true},
                    SListCase{"TooLarge", "wood|99999999999", {}, true}, SListCase{"NoBar", "wood", {}, true},
                    SListCase{"TrailingJunk", "wood|3x", {}, true},
                    SListCase{"BadAmongGood", "wood|2;|5;stone|1", {{"wood", 2}, {"stone", 1}}, true}),
    [](const testing::TestParamInfo<SListCase>& info) { return std::string(info.param.label); });

} // namespace
