#include "tests/integration/content/ContentTools.h"

#include <gtest/gtest.h>
#include <map>
#include <pugixml.hpp>

using namespace content_test;

namespace {

// Reads the spreadsheet the way the game's localisation does: the first Worksheet's first
// Table; cells counted by order; row 0 ignored; row 1 names the languages from cell 2; a
// key cell that is empty or carries ss:MergeAcross is not a key.
struct STable {
    std::map<std::string, std::map<std::string, std::string>> texts; // key -> language -> text
    std::vector<std::string> languages;
    size_t sections = 0;
};

std::string CellText(pugi::xml_node cell) { return cell.first_child().text().get(); }

STable Load(const std::string& path)
{
    STable t;
    pugi::xml_document doc;
    EXPECT_TRUE(doc.load_file(path.c_str()));
    pugi::xml_node root = doc.document_element();
    EXPECT_STREQ(root.name(), "Workbook");
    EXPECT_STREQ(root.attribute("xmlns").value(), "urn:schemas-microsoft-com:office:spreadsheet");
    const pugi::xml_node table = root.child("Worksheet").child("Table");
    std::map<int, std::string> columns;
    int r = 0;
    for (pugi::xml_node row : table.children("Row")) {
        std::vector<pugi::xml_node> cells(row.children("Cell").begin(), row.children("Cell").end());
        if (r == 1) {
            EXPECT_GE(cells.size(), size_t(3));
            for (size_t c = 2; c < cells.size(); ++c) {
                columns[int(c)] = CellText(cells[c]);
                t.languages.push_back(CellText(cells[c]));
            }
        } else if (r >= 2) {
            if (cells.empty() || CellText(cells[0]).empty() || cells[0].attribute("ss:MergeAcross")) {
                ++t.sections;
            } else {
                // Every row lists a cell for every column, so no language loses its place.
                EXPECT_EQ(cells.size(), columns.size() + 2) << CellText(cells[0]);
                for (size_t c = 2; c < cells.size(); ++c) t.texts[CellText(cells[0])][columns[int(c)]] = CellText(cells[c]);
            }
        }
        ++r;
    }
    return t;
}

TEST(StringsTool, WritesTheSpreadsheetLayoutTheGameReads)
{
    CScratch s;
    s.Write("s.tsv", "# comment\nkey\tnote\ten\tru\n## Section one\n"
                     "hello\tgreeting\tHello\tПривет\n"
                     "two_lines\t\tOne\\nTwo\tОдин\\nДва\n"
                     "markup\t\t<b> & \"q\"\t<б> & «к»\n"
                     "ref\t\t#hello\t#hello\n");
    const SRun run = RunTool("xal-strings", {s.Path("s.tsv"), s.Path("strings.xml")});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const STable t = Load(s.Path("strings.xml"));
    EXPECT_EQ(t.languages, (std::vector<std::string>{"en", "ru"}));
    EXPECT_EQ(t.sections, size_t(1));
    ASSERT_EQ(t.texts.size(), size_t(4));
    EXPECT_EQ(t.texts.at("hello").at("ru"), "Привет");
    EXPECT_EQ(t.texts.at("two_lines").at("en"), "One\nTwo");
    EXPECT_EQ(t.texts.at("markup").at("en"), "<b> & \"q\"");
    EXPECT_EQ(t.texts.at("ref").at("ru"), "#hello");
}

TEST(StringsTool, HeaderWithoutNoteColumnStillGivesKeyNoteLanguages)
{
    CScratch s;
    s.Write("s.tsv", "key\ten\tru\nyes\tYes\tДа\n");
    ASSERT_EQ(RunTool("xal-strings", {s.Path("s.tsv"), s.Path("o.xml")}).exitCode, 0);
    const STable t = Load(s.Path("o.xml"));
    EXPECT_EQ(t.texts.at("yes").at("en"), "Yes");
    EXPECT_EQ(t.texts.at("yes").at("ru"), "Да");
}

TEST(StringsTool, BadSourcesFailWithTheLine)
{
    CScratch s;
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
        EXPECT_EQ(run.exitCode, 1) << text;
        EXPECT_NE(run.output.find(message), std::string::npos) << run.output;
    }
}

TEST(StringsTool, GameTableHasEveryTextInEnglishAndRussian)
{
    CScratch s;
    const std::string source = SourceDir() + "/data/text/strings.tsv";
    ASSERT_EQ(RunTool("xal-strings", {source, s.Path("a.xml")}).exitCode, 0);
    ASSERT_EQ(RunTool("xal-strings", {source, s.Path("b.xml")}).exitCode, 0);
    EXPECT_EQ(ReadFile(s.Path("a.xml")), ReadFile(s.Path("b.xml")));
    const STable t = Load(s.Path("a.xml"));
    EXPECT_EQ(t.languages, (std::vector<std::string>{"en", "ru"}));
    EXPECT_EQ(t.texts.at("common_window_title").at("en"), "Valdor Roads");
    EXPECT_EQ(t.texts.at("common_window_title").at("ru"), "Дороги Валдора");
    EXPECT_TRUE(t.texts.count("default_text"));
    for (const auto& [key, byLanguage] : t.texts) {
        EXPECT_FALSE(byLanguage.at("en").empty()) << key;
        EXPECT_FALSE(byLanguage.at("ru").empty()) << key;
        if (key != "default_text") {
            EXPECT_NE(byLanguage.at("en"), byLanguage.at("ru")) << key << " is not translated";
        }
    }
}

} // namespace
