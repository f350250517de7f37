/*
 * Runs xal-strings on tab-separated sources and checks the outcome mainly through the game's own
 * reader, so that writer and reader are tested as a pair. A test takes a source, has the tool
 * write a table into the scratch folder, loads that table once per language with LoadTexts and
 * compares the texts as UTF-8. Bad sources are judged by exit code and message alone. The last
 * test splits the shipped source by its own code and compares each row with what the reader
 * returns.
 */
#include "tests/integration/content/ContentTools.h"

#include "Engine/core/Utf.h"
#include "Engine/text/Localization.h"

#include <fstream>
#include <gtest/gtest.h>
#include <map>

using namespace content_test;

namespace {

// The table as the game's localisation reads it, in one language. The game picks a
// language only when the data has a folder for it.
Xal::CLocalization LoadTexts(CScratch& s, const std::string& path, const std::string& locale)
{
    // The empty file is there to make the language's folder. It has to exist before Load, or the
    // reader would not take up the language and the check of GetLocale would fail.
    s.Write("localization/" + locale + "/.keep", "");
    Xal::CLocalization texts;
    texts.Load(path, locale, s.Files(), s.Resources());
    // EXPECT and not ASSERT, because ASSERT leaves with a plain return, which a function with a
    // return value cannot have.
    EXPECT_EQ(texts.GetLocale(), locale);
    return texts;
}

std::string Text(Xal::CLocalization& texts, const std::string& key) { return Xal::Utf16ToUtf8(texts.GetText(key)); }

TEST(StringsTool, WritesTheSpreadsheetLayoutTheGameReads)
{
    CScratch s;
    // In the file, \\n is a backslash and the letter n, which must be read back as one line break.
    // The markup row holds characters that XML has to escape, and ref must come back as the text
    // of hello in the same language.
    s.Write("s.tsv", "# comment\nkey\tnote\ten\tru\n## Section one\n"
                     "hello\tgreeting\tHello\tПривет\n"
                     "two_lines\t\tOne\\nTwo\tОдин\\nДва\n"
                     "markup\t\t<b> & \"q\"\t<б> & «к»\n"
                     "ref\t\t#hello\t#hello\n");
    const SRun run = RunTool("xal-strings", {s.Path("s.tsv"), s.Path("strings.xml")});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // A spreadsheet that Excel opens as well.
    EXPECT_NE(ReadFile(s.Path("strings.xml")).find("<Workbook xmlns=\"urn:schemas-microsoft-com:office:spreadsheet\""),
              std::string::npos);
    const std::map<std::string, std::map<std::string, std::string>> expected = {
        {"en", {{"hello", "Hello"}, {"two_lines", "One\nTwo"}, {"markup", "<b> & \"q\""}, {"ref", "Hello"}}},
        {"ru", {{"hello", "Привет"}, {"two_lines", "Один\nДва"}, {"markup", "<б> & «к»"}, {"ref", "Привет"}}},
    };
    for (const auto& [locale, byKey] : expected) {
        Xal::CLocalization texts = LoadTexts(s, "strings.xml", locale);
        for (const auto& [key, text] : byKey) EXPECT_EQ(Text(texts, key), text) << locale << " " << key;
        // The section title is no key, and its row shifts none of the rows after it.
        EXPECT_EQ(Text(texts, "Section one"), "default_text") << locale;
    }
}

TEST(StringsTool, HeaderWithoutNoteColumnStillGivesKeyNoteLanguages)
{
    CScratch s;
    // Here en stands in the second column, where the first test has its note. Reading both
    // languages back shows a shift by one column as a wrong text.
    s.Write("s.tsv", "key\ten\tru\nyes\tYes\tДа\n");
    ASSERT_EQ(RunTool("xal-strings", {s.Path("s.tsv"), s.Path("o.xml")}).exitCode, 0);
    Xal::CLocalization english = LoadTexts(s, "o.xml", "en");
    EXPECT_EQ(Text(english, "yes"), "Yes");
    Xal::CLocalization russian = LoadTexts(s, "o.xml", "ru");
    EXPECT_EQ(Text(russian, "yes"), "Да");
}

TEST(StringsTool, BadSourcesFailWithTheLine)
{
    CScratch s;
    // Each pair is a source and a piece of the message it must cause. The piece may stand anywhere
    // in the output, so the wording around it is free to change.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"", "no header"},
        {"id\ten\n", "line 1"},
        {"key\ten\tru\na\tA\n", "line 2"},                  // missing column
        {"key\ten\tru\na\tA\t \n", "no ru text"},          // blank translation
        {"key\ten\tru\na\tA\tА\na\tB\tБ\n", "repeated"},   // duplicate key
        {"key\ten\tru\na b\tA\tА\n", "bad key"},
        {"key\ten\tru\na\tA\\q\tА\n", "bad escape"},
        {"key\ten\ten\n", "repeated"},
    };
    for (const auto& [text, message] : cases) {
        s.Write("bad.tsv", text);
        const SRun run = RunTool("xal-strings", {s.Path("bad.tsv"), s.Path("bad.xml")});
        // Exactly 1 is asked for, so a crash or some other code does not pass as a refusal.
        EXPECT_EQ(run.exitCode, 1) << text;
        EXPECT_NE(run.output.find(message), std::string::npos) << run.output;
    }
}

// Every key of the source comes out of the generated table through the game's reader,
// with the source's text in both languages.
TEST(StringsTool, GameTableHasEveryTextInEnglishAndRussian)
{
    CScratch s;
    const std::string source = SourceDir() + "/data/text/strings.tsv";
    ASSERT_EQ(RunTool("xal-strings", {source, s.Path("a.xml")}).exitCode, 0);
    ASSERT_EQ(RunTool("xal-strings", {source, s.Path("b.xml")}).exitCode, 0);
    // Two runs over one source must agree byte for byte.
    EXPECT_EQ(ReadFile(s.Path("a.xml")), ReadFile(s.Path("b.xml")));
    Xal::CLocalization english = LoadTexts(s, "a.xml", "en");
    Xal::CLocalization russian = LoadTexts(s, "a.xml", "ru");
    EXPECT_EQ(english.GetText("common_window_title"), u"Valdor Roads");
    EXPECT_EQ(russian.GetText("common_window_title"), u"Дороги Валдора");

    std::ifstream in(source);
    int rows = 0;
    bool header = true;
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        std::vector<std::string> cells;
        // Splitting by hand keeps empty cells, even a last one: "k, tab, tab, A, tab" becomes k,
        // empty, A, empty. At the last cell tab is npos, and the huge length that results is cut
        // by substr to the rest of the line.
        for (size_t from = 0;;) {
            const size_t tab = line.find('\t', from);
            cells.push_back(line.substr(from, tab - from));
            if (tab == std::string::npos) break;
            from = tab + 1;
        }
        if (header) {
            ASSERT_EQ(cells, (std::vector<std::string>{"key", "note", "en", "ru"}));
            header = false;
            continue;
        }
        ASSERT_EQ(cells.size(), size_t(4)) << line;
        // Only the line break escape is undone here. Any other escape in the source would be
        // compared as it is written.
        for (std::string* text : {&cells[2], &cells[3]})
            for (size_t at; (at = text->find("\\n")) != std::string::npos;) text->replace(at, 2, 1, '\n');
        const std::string& key = cells[0];
        EXPECT_EQ(Text(english, key), cells[2]) << key;
        EXPECT_EQ(Text(russian, key), cells[3]) << key;
        // The one key whose two texts may be alike.
        if (key != "default_text") {
            EXPECT_NE(cells[2], cells[3]) << key << " is not translated";
        }
        ++rows;
    }
    // Without this, a source that is missing or empty would pass with nothing compared.
    EXPECT_GT(rows, 10);
}

} // namespace
