/*
 * Checks that a level survives the way from XML text to CEditorLevel and back, and that unplayable
 * levels are refused with a reason. Read parses text with pugixml and fills a level through
 * ReadEditorLevel; WriteEditorLevel turns a level into text again. The tests then either load that
 * text a second time and compare the two levels, or parse it with pugixml and look at the saved
 * attributes themselves. WhyNotSavable is asked about levels straight from Read, without writing
 * them.
 */
#include "Game/editor/EditorLevelFile.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

namespace {

using velkar::CEditorLevel;

// Holds what a save could lose: escaped quotes and an ampersand inside a script, the attribute
// "custom", a pair type other than 0 and a number spelled 1e3. The four top elements have no
// common root, so they are looked up directly on the document.
constexpr const char* kLevel = R"xml(<config startup="g_GameTasks:AddTask(E_TASK_CLEAN_ROAD, 1)"/>
<points>
  <point id="0" x="-100.5" y="20" script_step="" script_init="g_GameHelper:RegisterEndPoint(g_Point)"/>
  <point id="1" x="0" y="0" script_step="print('step &amp; &quot;go&quot;')" script_init=""/>
  <point id="2" x="1e3" y="-7.25" script_step="" script_init=""/>
</points>
<pairs><pair id="0" p1="0" p2="1" type="0"/><pair id="1" p1="1" p2="2" type="3"/></pairs>
<objects>
  <object ox="2" oy="-1" id="Gate" resource_id="game_obstacle_fence" x="2" y="-1" angle="45" point="1" sx="-1" sy="1" take_script="a()" begin_take_script="" init_script="b()" custom="kept"/>
  <object ox="0" oy="0" id="Home" resource_id="game_house_main" x="1000" y="-7.25" angle="0" point="2" level="1" is_main="true" repair_script="r()"/>
</objects>)xml";

// EXPECT_TRUE is used because the ASSERT macros return without a value and so do not compile in a
// function that returns a level. After a parse error the test is marked failed but still goes on
// with what was read.
CEditorLevel Read(const std::string& text)
{
    pugi::xml_document document;
    EXPECT_TRUE(document.load_string(text.c_str()));
    CEditorLevel level;
    ReadEditorLevel(document, "test.xml", level);
    return level;
}

// The sizes are asserted before each loop, since the loops index both levels by the count of the
// first. A failed ASSERT leaves only this helper, and the calling test runs on.
void ExpectEqual(const CEditorLevel& a, const CEditorLevel& b)
{
    EXPECT_EQ(a.StartupScript(), b.StartupScript());
    ASSERT_EQ(a.Points().size(), b.Points().size());
    for (size_t i = 0; i < a.Points().size(); ++i) {
        EXPECT_FLOAT_EQ(a.Points()[i].position.x, b.Points()[i].position.x);
        EXPECT_FLOAT_EQ(a.Points()[i].position.y, b.Points()[i].position.y);
        EXPECT_EQ(a.Points()[i].stepScript, b.Points()[i].stepScript);
        EXPECT_EQ(a.Points()[i].initScript, b.Points()[i].initScript);
    }
    ASSERT_EQ(a.Pairs().size(), b.Pairs().size());
    for (size_t i = 0; i < a.Pairs().size(); ++i) {
        EXPECT_EQ(a.Pairs()[i].p1, b.Pairs()[i].p1);
        EXPECT_EQ(a.Pairs()[i].p2, b.Pairs()[i].p2);
        EXPECT_EQ(a.Pairs()[i].type, b.Pairs()[i].type);
    }
    ASSERT_EQ(a.Objects().size(), b.Objects().size());
    for (size_t i = 0; i < a.Objects().size(); ++i) {
        EXPECT_EQ(a.Objects()[i].point, b.Objects()[i].point);
        EXPECT_FLOAT_EQ(a.Objects()[i].offset.x, b.Objects()[i].offset.x);
        EXPECT_FLOAT_EQ(a.Objects()[i].offset.y, b.Objects()[i].offset.y);
        // Attributes are matched by name, so their order within an object does not matter here.
        for (const auto& [name, value] : a.Objects()[i].attributes)
            EXPECT_EQ(b.Objects()[i].Attribute(name), value) << name;
    }
}

// What is written reads back the same, scripts, unknown attributes and all, and writing it
// again gives the same bytes.
TEST(EditorLevelFile, SaveThenLoadIsTheSameLevel)
{
    const CEditorLevel first = Read(kLevel);
    ASSERT_EQ(first.Objects().size(), 2u);
    EXPECT_EQ(first.Objects()[0].Attribute("custom"), "kept");
    EXPECT_EQ(first.Objects()[1].Attribute("is_main"), "true");
    EXPECT_EQ(first.Pairs()[1].type, 3);
    const std::string written = WriteEditorLevel(first);
    const CEditorLevel second = Read(written);
    ExpectEqual(first, second);
    // Comparing the text as well catches what ExpectEqual does not look at, such as the order of
    // attributes.
    EXPECT_EQ(WriteEditorLevel(second), written);
    // The x read from "1e3" is written as 1000, so a number keeps its value but not its spelling.
    EXPECT_NE(written.find(R"(<point id="2" x="1000" y="-7.25" script_step="" script_init="" />)"), std::string::npos)
        << written;
}

// After a deletion the file numbers points and pairs by their place, and pairs and objects
// name the shifted points.
TEST(EditorLevelFile, SavingRenumbersPointsAndPairs)
{
    CEditorLevel level = Read(kLevel);
    // Both pairs of kLevel touch point 1, so this added pair 0-2 is the only one to outlive the
    // removal. Old point 2 then becomes point 1: the pair is saved with id 0, p1 0 and p2 1, and
    // Home goes from point 2 to point 1.
    level.AddPair(0, 2);
    level.RemovePoint(1); // takes the gate on it and both pairs of point 1
    pugi::xml_document document;
    const std::string written = WriteEditorLevel(level);
    ASSERT_TRUE(document.load_string(written.c_str()));
    int expected = 0;
    for (const pugi::xml_node& point : document.child("points").children("point"))
        EXPECT_EQ(point.attribute("id").as_int(), expected++);
    // The loop would also pass with no points at all; the final count proves that exactly two were
    // written.
    EXPECT_EQ(expected, 2);
    // pugixml gives an empty node for a missing child and empty text for its attributes, so a lost
    // pair shows up as failed comparisons and not as a crash.
    const pugi::xml_node pair = document.child("pairs").child("pair");
    EXPECT_STREQ(pair.attribute("id").value(), "0");
    EXPECT_STREQ(pair.attribute("p1").value(), "0");
    EXPECT_STREQ(pair.attribute("p2").value(), "1");
    EXPECT_FALSE(pair.next_sibling("pair"));
    const pugi::xml_node home = document.child("objects").child("object");
    EXPECT_STREQ(home.attribute("id").value(), "Home");
    EXPECT_STREQ(home.attribute("point").value(), "1");
    EXPECT_FALSE(home.next_sibling("object"));
}

TEST(EditorLevelFile, OnlyAPlayableLevelIsSaved)
{
    // A point alone is no road. "Lost" stands on point 1, which exists but belongs to no pair,
    // while "Far" names point 7 of a level with two points. The last case differs from the one of
    // "Lost" by the pair 0-1 and can be saved.
    const struct {
        const char* text;
        const char* why; // part of the reason, "" when it can be saved
    } cases[] = {
        {"<points/><pairs/><objects/>", "no road points"},
        {R"(<points><point x="0" y="0"/><point x="5" y="0"/></points><pairs/>
            <objects><object id="Lost" resource_id="game_resource_wood" point="1"/></objects>)",
         "\"Lost\" stands on no road"},
        {R"(<points><point x="0" y="0"/><point x="5" y="0"/></points><pairs><pair p1="0" p2="1"/></pairs>
            <objects><object id="Far" resource_id="game_resource_wood" point="7"/></objects>)",
         "\"Far\" stands on no road"},
        {R"(<points><point x="0" y="0"/><point x="5" y="0"/></points><pairs><pair p1="0" p2="1"/></pairs>
            <objects><object id="Wood" resource_id="game_resource_wood" point="1"/></objects>)",
         ""},
    };
    for (const auto& c : cases) {
        const std::string why = WhyNotSavable(Read(c.text));
        // The savable case needs an exact comparison, because searching for an empty text succeeds
        // in every string and would let a refusal pass.
        if (!*c.why) EXPECT_EQ(why, "") << c.text;
        else EXPECT_NE(why.find(c.why), std::string::npos) << why;
    }
}

} // namespace
