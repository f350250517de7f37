#include "Engine/text/Localization.h"
#include "Engine/files/CFileSystem.h"
#include "Engine/files/ResourceManager.h"
#include "tests/support/TempData.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <fstream>
#include <sstream>

namespace Xal {
namespace {

std::string Fixture()
{
    std::ifstream in(std::string(XAL_TEST_FIXTURES) + "/unit/text/strings_fixture.xml", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The fixture table as the game would read it, with language folders for de and ru.
class LocalizationTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        data.Write("xml/strings.xml", Fixture());
        data.MakeFolder("localization/de");
        data.MakeFolder("localization/ru");
    }
    CLocalization Loaded(const std::string& locale)
    {
        CLocalization texts;
        texts.Load("xml/strings.xml", locale, files, resources);
        return texts;
    }

    XalTest::CTempData data;
    CFileSystem files{data.Root(), nullptr};
    CResourceManager resources{files, nullptr};
};

struct SLookup {
    const char* locale;
    const char* key;
    const char16_t* text;
};

TEST_F(LocalizationTest, LooksUpTextsOfTheChosenLanguage)
{
    const SLookup cases[] = {
        {"en", "hello", u"Hello"},
        {"de", "hello", u"Hallo"},               // header names de in cell 3
        {"ru", "hello", u"Привет"},              // UTF-8 in the file, UTF-16 out
        {"fr", "hello", u"Hello"},               // no folder localization/fr: en
        {"", "hello", u"Hello"},
        {"en", "menu_play", u"Play"},            // the merged section row shifts nothing
        {"de", "menu_play", u"Spielen"},
        {"en", "Section: menus", u"default_text"},
        {"en", "", u"default_text"},             // a row without a key is skipped
        {"de", "untranslated", u"!no_text!"},
        {"en", "untranslated", u"Only English"},
        {"en", "greeting", u"Hello"},            // "#" refers to another key
        {"de", "chain", u"Hallo"},               // ... in the same language, through two steps
        {"en", "dangling", u"default_text"},
        {"de", "dangling", u"default_text"},     // "#" alone names no key
        {"en", "cdata", u"<b>bold</b>"},
        {"de", "cdata", u"Kommentar"},
        {"ru", "repeated", u"второй"},           // the later row wins
        {"en", "short_row", u"Short"},
        {"de", "short_row", u"!no_text!"},       // the row stops before de: empty there
        {"de", "after_short", u"Danach"},         // ... and later rows keep their texts
        {"ru", "after_short", u"После"},
        {"en", "missing_key", u"default_text"},
    };
    for (const SLookup& c : cases) {
        CLocalization texts = Loaded(c.locale);
        EXPECT_EQ(texts.GetText(c.key), c.text) << c.locale << " " << c.key;
    }
}

TEST_F(LocalizationTest, LocaleFallsBackToEnglishWithoutAFolder)
{
    EXPECT_EQ(Loaded("de").GetLocale(), "de");
    EXPECT_EQ(Loaded("fr").GetLocale(), "en");
}

TEST_F(LocalizationTest, ReferenceIsResolvedOnceAndKeptInPlace)
{
    CLocalization texts = Loaded("en");
    const std::u16string& first = texts.GetText("greeting");
    EXPECT_EQ(first, u"Hello");
    // The table now holds the text itself: the same entry answers without a "#".
    EXPECT_EQ(&texts.GetText("greeting"), &first);
    EXPECT_NE(&first, &texts.GetText("hello"));
    EXPECT_EQ(texts.GetText("chain"), u"Hello");
}

TEST_F(LocalizationTest, ReferenceLoopStopsAndLeavesAReference)
{
    CLocalization texts = Loaded("en");
    const std::u16string looped = texts.GetText("loop_a");
    ASSERT_FALSE(looped.empty());
    EXPECT_EQ(looped[0], u'#');
    EXPECT_EQ(texts.GetText("loop_b")[0], u'#');
}

// A key the table lacks shows the default text and says so once, so a typo in a level file
// is found in its log; an empty key (a label without text) is not reported.
TEST_F(LocalizationTest, AnUnknownKeyIsReportedOnce)
{
    CLocalization texts = Loaded("en");
    testing::internal::CaptureStdout();
    EXPECT_EQ(texts.GetText("no_such_key"), u"default_text");
    EXPECT_EQ(texts.GetText("no_such_key"), u"default_text");
    texts.GetText("");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Info: No text for the key no_such_key; it shows the default text\n");
}

TEST_F(LocalizationTest, MissingTableGivesDefaultText)
{
    testing::internal::CaptureStdout();
    CLocalization texts;
    texts.Load("xml/none.xml", "en", files, resources);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Info: Error: no such file - xml/none.xml\n");
    EXPECT_EQ(texts.GetText("hello"), u"default_text");
}

struct SBadTable {
    const char* xml;
    const char* key;
    const char16_t* text;
};

TEST(LocalizationTable, OddLayoutsNeverBreakTheLookup)
{
    const SBadTable cases[] = {
        {"<Workbook/>", "a", u"default_text"},
        {"<Workbook><Worksheet/></Workbook>", "a", u"default_text"},
        {"<Workbook><Table><Row/><Row/></Table></Workbook>", "a", u"default_text"}, // no Worksheet
        {"<W><Worksheet><Table><Row/><Row/><Row><Cell><Data>a</Data></Cell></Row></Table></Worksheet></W>", "a",
         u"default_text"}, // no language at all
        {"<W><Worksheet><Table><Row/><Row><Cell/><Cell/><Cell><Data>en</Data></Cell></Row>"
         "<Row><Cell><Data>a</Data></Cell><Cell/><Cell/></Row></Table></Worksheet></W>",
         "a", u"!no_text!"}, // a cell without Data
        {"<W><Worksheet><Table><Row/><Row><Cell/><Cell/><Cell><Data>en</Data></Cell></Row>"
         "<Row><Cell><Data>a</Data></Cell><Cell/><Cell><Data><b>deep</b></Data></Cell></Row></Table></Worksheet></W>",
         "a", u"!no_text!"}, // text nested one level too deep
        {"<W><Worksheet><Table><Row/><Row><Cell/><Cell/><Cell><Data>en</Data></Cell></Row>"
         "<Row><Cell><Data>a</Data></Cell><Cell/><Cell><Data>bad \xC3\x28 \xF0\x9F</Data></Cell></Row></Table></Worksheet></W>",
         "a", u"bad \uFFFD( \uFFFD"}, // invalid UTF-8
        {"<W><Worksheet><Table><Row/><Row><Cell/><Cell/><Cell><Data>en</Data></Cell></Row>"
         "<Row><Cell><Data>a</Data></Cell><Cell/><Cell><Data>x</Data></Cell><Cell><Data>no column</Data></Cell></Row>"
         "</Table></Worksheet></W>",
         "a", u"x"}, // an extra cell goes to the nameless language
        {"<W><Worksheet><Table><Row/><Row><Cell/><Cell/><Cell><Data>en</Data></Cell></Row>"
         "<Row><Cell><Data>a</Data></Cell><Cell/><Cell><Data>#a</Data></Cell></Row></Table></Worksheet></W>",
         "a", u"#a"}, // refers to itself
    };
    for (const SBadTable& c : cases) {
        pugi::xml_document document;
        ASSERT_TRUE(document.load_string(c.xml)) << c.xml;
        CLocalization texts;
        texts.LoadTable(document.document_element());
        EXPECT_EQ(texts.GetText(c.key), c.text) << c.xml;
    }
}

} // namespace
} // namespace Xal
