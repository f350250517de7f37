/*
 * Checks how the edition map picks an edition and then redirects resource paths for it. Loading
 * takes two steps: a selector file names the edition, and that name leads to the folder holding
 * its resources_map.xml. The fixture writes both files into a temporary folder before each load
 * and returns what the load printed, so a test can compare messages along with results.
 */
#include "Engine/core/EditionMap.h"
#include "Engine/core/Engine.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

namespace {

class EditionMapTest : public testing::Test {
protected:
    XalTest::CTempFolder folder;
    Xal::CEngine engine{Xal::SEngineSetup{folder.Path(), {}, {}}};

    // The edition name is pasted into the XML unescaped, so it must not contain quotes or markup
    // characters.
    void Selector(const std::string& edition)
    {
        folder.Write("Resources/edition.xml",
                     "<e><element id=\"edition\" type=\"string\" value=\"" + edition + "\"/></e>");
    }
    void Map(const std::string& edition, const std::string& resources)
    {
        folder.Write("Resources/xml/editions/" + edition + "/resources_map.xml", "<map>" + resources + "</map>");
    }
    std::string Load(Xal::CEditionMap& map)
    {
        // Capturing starts just before the load and ends right after it, so the returned text
        // holds only what this load printed.
        testing::internal::CaptureStdout();
        map.Load("edition.xml", "xml/editions");
        return testing::internal::GetCapturedStdout();
    }
};

TEST_F(EditionMapTest, MissingOrEmptySelectorChoosesDesktopPaid)
{
    Map("desktop_paid", R"(<resource path="a.xml" real_path="b.xml"/>)");
    {
        Xal::CEditionMap map;
        EXPECT_EQ(Load(map), "Info: Error: no such file - edition.xml\n");
        EXPECT_EQ(map.GetEdition(), "desktop_paid");
        EXPECT_EQ(map.Resolve("a.xml"), "b.xml");
    }
    // Three selectors that exist but name no edition: no element, a blank value, and an element of
    // type int, which a string lookup does not find. All fall back just as a missing file does.
    for (const char* selector : {"<e/>", R"(<e><element id="edition" type="string" value=""/></e>)",
                                 R"(<e><element id="edition" type="int" value="5"/></e>)"}) {
        folder.Write("Resources/edition.xml", selector);
        // The same path gets new contents on each turn. Collect runs before the next load so that
        // an unused document from the previous turn does not stand in for the new one.
        engine.resources->Collect();
        Xal::CEditionMap map;
        Load(map);
        EXPECT_EQ(map.GetEdition(), "desktop_paid") << selector;
        EXPECT_EQ(map.GetFolder(), "xml/editions");
    }
}

TEST_F(EditionMapTest, SelectedEditionsMapRedirectsExactPathsOnly)
{
    Selector("steam");
    // This map must stay unused. If the default edition were merged in, a.xml would resolve to
    // wrong.xml, but the last row below expects it unchanged.
    Map("desktop_paid", R"(<resource path="a.xml" real_path="wrong.xml"/>)");
    Map("steam", R"(<resource path="images/a.png" real_path="images/steam_a.png"/>
                    <resource path="game.pack" real_path="steam.pack"/>
                    <resource path="x.xml" real_path="first.xml"/>
                    <resource path="x.xml" real_path="second.xml"/>
                    <resource real_path="from_nothing.xml"/>)");
    Xal::CEditionMap map;
    EXPECT_EQ(Load(map), "");
    EXPECT_EQ(map.GetEdition(), "steam");
    struct SCase {
        const char* path;
        const char* resolved;
    };
    // Paths are compared as plain text: a capital letter, a leading "./" or a trailing space is
    // enough to miss the entry, and a path that misses comes back as it was. Of two entries for
    // x.xml the later one wins.
    for (const SCase& c : std::vector<SCase>{{"images/a.png", "images/steam_a.png"},
                                             {"Images/a.png", "Images/a.png"},
                                             {"./images/a.png", "./images/a.png"},
                                             {"images/a.png ", "images/a.png "},
                                             {"game.pack", "steam.pack"},
                                             {"x.xml", "second.xml"},
                                             {"", "from_nothing.xml"},
                                             {"a.xml", "a.xml"}})
        EXPECT_EQ(map.Resolve(c.path), c.resolved) << c.path;
}

TEST_F(EditionMapTest, MissingRedirectFileLeavesPathsAlone)
{
    Selector("nowhere");
    Xal::CEditionMap map;
    // An edition without a map does not fall back to the default one. It keeps its name, and the
    // table of redirects stays empty.
    EXPECT_EQ(Load(map), "Info: Error: no such file - xml/editions/nowhere/resources_map.xml\n");
    EXPECT_EQ(map.GetEdition(), "nowhere");
    EXPECT_TRUE(map.GetRedirects().empty());
    EXPECT_EQ(map.Resolve("game.pack"), "game.pack");
}

} // namespace
