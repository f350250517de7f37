// The widget showcase driven through the real window layer by an input script, in English
// and in Russian: the slider, check box, button, text field and list react as a player
// expects, and the screenshots and state dumps show it.
#include "tests/e2e/EditionRun.h"
#include "tests/e2e/ProcessSupport.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>

namespace {

using testsupport::Process;
using testsupport::Scratch;
namespace fs = std::filesystem;

using testsupport::kAutoplay;
const std::string kScript = std::string(XAL_TEST_FIXTURES) + "/e2e/scene/widgets_input.txt";

// The value of key on the first object with this id in a state dump.
std::string Field(const std::string& state, const std::string& id, const std::string& key)
{
    std::smatch match;
    const std::regex pattern("\"id\":\"" + id + "\"[^{}]*?\"" + key + "\":(\"[^\"]*\"|[-0-9.e]+|true|false)");
    return std::regex_search(state, match, pattern) ? match[1].str() : std::string("<none>");
}

fs::path RunFolder(const Scratch& scratch, const std::string& locale)
{
    return testsupport::LocaleRunFolder(scratch, locale);
}

TEST(WidgetShowcase, ScriptedInputDragsTypesTicksClicksAndScrollsInBothLanguages)
{
    for (const std::string locale : {"en", "ru"}) {
        Scratch scratch;
        const fs::path state = scratch.folder / "state.json";
        const fs::path pressed = scratch.folder / "pressed.png", end = scratch.folder / "end.png";
        Process autoplay({kAutoplay, "--run-dir", RunFolder(scratch, locale).string(), "--frames", "46", "--screen",
                          "xml/screens/showcase/widgets.xml", "--script", kScript, "--shot", "18:" + pressed.string(),
                          "--shot", "45:" + end.string(), "--state", state.string()},
                         ".", scratch.folder / "out.txt");
        ASSERT_EQ(autoplay.Wait(), 0) << autoplay.Output();
        EXPECT_EQ(autoplay.Output().find("no such file"), std::string::npos) << autoplay.Output();
        EXPECT_EQ(autoplay.Output().find("not registered! '"), std::string::npos) << autoplay.Output();
        EXPECT_GT(fs::file_size(pressed), 10000u);
        EXPECT_GT(fs::file_size(end), 10000u);

        const std::string dump = testsupport::ReadText(state);
        EXPECT_EQ(Field(dump, "volume", "value"), "0.875") << locale; // dragged from the middle to x = 90 of 240
        EXPECT_EQ(Field(dump, "hints", "state"), "3") << locale;       // ticked, mouse gone
        EXPECT_EQ(Field(dump, "name", "text"), "\"ivan \u0418\u0432\u0430\u043d\"") << locale; // the space is kept
        EXPECT_EQ(Field(dump, "villages", "scroll"), "-40") << locale; // one notch, held at the end
        EXPECT_EQ(Field(dump, "ListItemsSelector", "visible"), "true") << locale;
        EXPECT_EQ(Field(dump, "title", "text"),
                  locale == "en" ? "\"Village notice board\"" : "\"Доска объявлений деревни\"");
    }
}

} // namespace
