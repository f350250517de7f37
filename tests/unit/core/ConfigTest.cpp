/*
 * Checks how typed elements of an XML document become values that are looked up by id. The first
 * tests parse XML held in strings and hand its root node straight to the config. The fixture tests
 * go through Load instead, which finds files under the Resources folder of a running engine.
 * Getters write into a variable of the caller, so the tests preset that variable to tell a stored
 * value from an untouched one.
 */
#include "Engine/core/Config.h"
#include "Engine/core/Engine.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

namespace {

using Xal::CConfig;

// The parsed document is local and gone by the time a test queries the config, so the values must
// not depend on it. The name of the root element plays no part: the tests use both "any" and "c".
CConfig FromText(const std::string& xml)
{
    pugi::xml_document document;
    EXPECT_TRUE(document.load_string(xml.c_str()));
    CConfig config;
    config.LoadFromNode(document.document_element());
    return config;
}

TEST(Config, ValuesFollowTheirTypeRules)
{
    const CConfig config = FromText(R"(<any>
        <element id="i1" type="int" value="12abc"/>
        <element id="i2" type="int" value="abc"/>
        <element id="i3" type="int" value="-7"/>
        <element id="i4" type="int" value="99999999999"/>
        <element id="f1" type="float" value="2.5e1x"/>
        <element id="f2" type="float" value="x"/>
        <element id="b1" type="bool" value="true"/>
        <element id="b2" type="bool" value="True"/>
        <element id="b3" type="bool" value="1"/>
        <element id="b4" type="bool" value="true "/>
        <element id="s1" type="string" value=" as is "/>
        <element type="string" value="no id"/>
        <element id="s2" type="string"/>
    </any>)");
    struct SInt {
        const char* id;
        int32_t value;
    };
    // Integers are read up to the first character that does not fit: "12abc" gives 12 and "abc"
    // gives 0. A number that is too large, such as 99999999999, ends at INT32_MAX instead of
    // wrapping.
    for (const SInt& c : std::vector<SInt>{{"i1", 12}, {"i2", 0}, {"i3", -7}, {"i4", INT32_MAX}}) {
        // The preset proves that the getter wrote something: for "abc" the result must be 0, not a
        // leftover 555.
        int32_t out = 555;
        config.GetInt(c.id, out);
        EXPECT_EQ(out, c.value) << c.id;
    }
    float f1 = 0, f2 = 9;
    config.GetFloat("f1", f1);
    // f2 starts at 9, so reading 0 shows that unreadable text is stored as zero and not dropped.
    // For f1 the exponent counts and the trailing x ends the number: 2.5e1 is 25.
    config.GetFloat("f2", f2);
    EXPECT_FLOAT_EQ(f1, 25.0f);
    EXPECT_FLOAT_EQ(f2, 0.0f);
    struct SBool {
        const char* id;
        bool value;
    };
    for (const SBool& c : std::vector<SBool>{{"b1", true}, {"b2", false}, {"b3", false}, {"b4", false}}) {
        // Starting from the opposite value means a getter that writes nothing fails every row.
        // Only the exact text "true" counts as true; a capital, a trailing space or "1" gives
        // false.
        bool out = !c.value;
        config.GetBool(c.id, out);
        EXPECT_EQ(out, c.value) << c.id;
    }
    // s2 starts with text to show that an element without a value attribute still counts as
    // present and overwrites the variable.
    std::string s1, s2 = "kept?", empty;
    config.GetString("s1", s1);
    config.GetString("s2", s2);
    config.GetString("", empty);
    EXPECT_EQ(s1, " as is ");
    EXPECT_EQ(s2, "");
    EXPECT_EQ(empty, "no id");
}

TEST(Config, UnknownTypesAreSkipped)
{
    const CConfig config = FromText(R"(<c>
        <element id="a" type="Int" value="1"/>
        <element id="b" type="boolean" value="true"/>
        <element id="c" type="INT" value="3"/>
        <element id="d" value="4"/>
        <element id="e" type="string " value="5"/>
    </c>)");
    // Type names must match exactly, including case and spaces, and a missing type is not guessed
    // from the value. Each id is asked for through three getters to show that it was not filed
    // under another type either.
    for (const char* id : {"a", "b", "c", "d", "e"}) {
        int32_t i = -1;
        bool b = false;
        std::string s = "unchanged";
        config.GetInt(id, i);
        config.GetBool(id, b);
        config.GetString(id, s);
        EXPECT_EQ(i, -1) << id;
        EXPECT_FALSE(b) << id;
        EXPECT_EQ(s, "unchanged") << id;
    }
}

TEST(Config, SameIdLivesOncePerTypeAndLaterElementsReplace)
{
    const CConfig config = FromText(R"(<c>
        <element id="x" type="int" value="1"/>
        <element id="x" type="string" value="text"/>
        <element id="x" type="int" value="2"/>
        <element id="x" type="float" value="0.5"/>
        <group><element id="nested" type="int" value="1"/></group>
    </c>)");
    int32_t i = 0;
    float f = 0;
    bool b = true;
    std::string s;
    config.GetInt("x", i);
    config.GetFloat("x", f);
    // No bool element is called x, so the preset true must survive although x exists as an int, a
    // float and a string.
    config.GetBool("x", b);
    config.GetString("x", s);
    EXPECT_EQ(i, 2);
    EXPECT_FLOAT_EQ(f, 0.5f);
    EXPECT_TRUE(b);
    EXPECT_EQ(s, "text");
    int32_t nested = -1;
    config.GetInt("nested", nested);
    EXPECT_EQ(nested, -1); // only direct children of the root count
}

class ConfigFileTest : public testing::Test {
protected:
    XalTest::CTempFolder folder;
    // Declared after the folder because it is built from the folder's path; members are destroyed
    // in reverse order, so the engine also goes first.
    Xal::CEngine engine{Xal::SEngineSetup{folder.Path(), {}, {}}};
};

TEST_F(ConfigFileTest, LoadEmptiesTheMapsAndReportsAMissingFile)
{
    folder.Write("Resources/xml/config.xml", R"(<config><element id="levels" type="int" value="46"/></config>)");
    CConfig config;
    EXPECT_TRUE(config.Load("xml/config.xml"));
    int32_t levels = 0;
    config.GetInt("levels", levels);
    EXPECT_EQ(levels, 46);
    EXPECT_EQ(config.GetPath(), "xml/config.xml");

    testing::internal::CaptureStdout();
    // A missing file is not a failure for the caller: Load still returns true, prints a message
    // and remembers the new path.
    EXPECT_TRUE(config.Load("xml/none.xml"));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Info: Error: no such file - xml/none.xml\n");
    // The preset differs from the 46 loaded before, so a value surviving from the first file would
    // show up here.
    levels = 1;
    config.GetInt("levels", levels);
    EXPECT_EQ(levels, 1);
    EXPECT_EQ(config.GetPath(), "xml/none.xml");
}

TEST_F(ConfigFileTest, LoadGivesTheDocumentBack)
{
    folder.Write("Resources/xml/config.xml", "<config/>");
    CConfig config;
    config.Load("xml/config.xml");
    Xal::IResource* resource = engine.resources->Get("xml/config.xml");
    // Get adds a reference for this test. A count of 1 therefore means that Load has already given
    // up its own, and the Release below returns the one taken here.
    EXPECT_EQ(resource->refs, 1);
    engine.resources->Release(resource);
}

} // namespace
