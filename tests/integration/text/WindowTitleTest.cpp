/*
 * Checks which language the engine settles on at start-up and which window title follows from it.
 * For each case a temporary data folder is filled with a generated string table, a small config
 * and, in one case, a language folder. An engine is then configured, started and shut down on that
 * folder, and its title and locales are compared.
 */
#include "Engine/core/Engine.h"
#include "tests/support/TempData.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace Xal {
namespace {

// The game's own string table, made from its source by the string-table tool.
std::string GameStrings(const std::string& scratch)
{
    // The scratch path must end in a slash, since the file name is simply appended.
    const std::string out = scratch + "strings.xml";
    const std::string command = std::string(XAL_BIN_DIR) + "/xal-strings " + XAL_TEST_FIXTURES +
                                "/../data/text/strings.tsv " + out + " > /dev/null";
    // A failed tool run gives an empty string, which the caller asserts against.
    if (std::system(command.c_str()) != 0) return {};
    std::ifstream in(out, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The configured locale, whether its localization folder is made, and the title and locale
// expected in the end.
struct STitleCase {
    const char* locale;
    bool folder;
    const char16_t* title;
    const char* used;
};

// The engine's start-up reads the configured language and titles the window from the
// game's own string table.
TEST(WindowTitle, ComesFromTheStringTableInTheConfiguredLanguage)
{
    // The second case is the fallback: "ru" is configured without its folder, so title and used
    // locale are English while screen.locale still reads "ru".
    const STitleCase cases[] = {
        {"ru", true, u"Дороги Валдора", "ru"},
        {"ru", false, u"Valdor Roads", "en"},
        {"en", false, u"Valdor Roads", "en"},
    };
    for (const STitleCase& c : cases) {
        XalTest::CTempData folder;
        setenv("XDG_DATA_HOME", (folder.Root() + "home").c_str(), 1);
        setenv("XDG_RUNTIME_DIR", (folder.Root() + "run").c_str(), 1);
        const std::string strings = GameStrings(folder.Root());
        ASSERT_FALSE(strings.empty());
        folder.Write("Resources/xml/strings.xml", strings);
        folder.Write("Resources/xml/config.xml", std::string("<config><element id=\"locale\" type=\"string\" value=\"") +
                                                     c.locale + "\"/></config>");
        if (c.folder) folder.MakeFolder("Resources/localization/ru");
        SEngineSetup setup;
        // Drops the trailing slash of the root, so "/tmp/x/" becomes "/tmp/x".
        setup.workingFolder = folder.Root().substr(0, folder.Root().size() - 1);
        CEngine engine(std::move(setup));
        testing::internal::CaptureStdout();
        engine.Configure();
        ASSERT_TRUE(engine.Start());
        engine.Shutdown();
        testing::internal::GetCapturedStdout();
        EXPECT_EQ(engine.windowTitle, c.title) << c.locale;
        EXPECT_EQ(engine.localization.GetLocale(), c.used) << c.locale;
        EXPECT_EQ(engine.screen.locale, c.locale);
    }
}

} // namespace
} // namespace Xal
