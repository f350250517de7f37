// The trophies as the game ships them: every trophy of the table has a need, a picture
// drawn by xal-trophies, and a name and description in every language of the string table;
// the level windows' screens and sounds exist.
#include "tests/integration/content/ContentTools.h"

#include <gtest/gtest.h>
#include <map>
#include <pugixml.hpp>
#include <regex>
#include <sstream>

using namespace content_test;

namespace {

namespace fs = std::filesystem;

// Returns the id and need of each trophy in document order, which the first test takes as the
// display order. A missing attribute becomes an empty string, and a table that cannot be loaded
// records a failure and leaves the list empty.
std::vector<std::pair<std::string, std::string>> TrophyTable()
{
    pugi::xml_document table;
    EXPECT_TRUE(table.load_file((SourceDir() + "/data/xml/config/trophies.xml").c_str()));
    std::vector<std::pair<std::string, std::string>> trophies;
    for (pugi::xml_node trophy : table.document_element().children("trophy"))
        trophies.emplace_back(trophy.attribute("id").value(), trophy.attribute("need").value());
    return trophies;
}

// key -> the cells after the note (one per language).
std::map<std::string, std::vector<std::string>> StringRows()
{
    std::map<std::string, std::vector<std::string>> rows;
    std::istringstream text(ReadFile(SourceDir() + "/data/text/strings.tsv"));
    for (std::string line; std::getline(text, line);) {
        std::vector<std::string> cells;
        std::stringstream cut(line);
        // getline yields no cell after a trailing tab, so a row that ends in an empty translation
        // has one cell too few. The test then reports it as a wrong count and not as an empty
        // text.
        for (std::string cell; std::getline(cut, cell, '\t');) cells.push_back(cell);
        // Lines without a tab, such as section titles, have a single cell and are dropped. Two
        // cells are the least that begin() + 2 allows. The header is kept like any other row,
        // under "key".
        if (cells.size() >= 2) rows[cells[0]] = std::vector<std::string>(cells.begin() + 2, cells.end());
    }
    return rows;
}

TEST(TrophyContent, EveryTrophyHasANeedAPictureANameAndADescriptionInEveryLanguage)
{
    const auto trophies = TrophyTable();
    // The count has to hold before going on, since the last loop indexes up to entry 43. Adding or
    // removing a trophy means changing this number too.
    ASSERT_EQ(trophies.size(), 44u);
    const std::string manifest = ReadFile(SourceDir() + "/data/trophies/trophies.txt");
    const auto rows = StringRows();
    // The header row tells how many languages there are, and each text row is measured against it.
    // at() throws when the header is missing, which fails the test.
    const size_t languages = rows.at("key").size();
    ASSERT_GE(languages, 2u);
    for (size_t i = 0; i < trophies.size(); ++i) {
        const auto& [id, need] = trophies[i];
        const std::string number = std::to_string(i + 1);
        // Ids must follow the table order without a gap: index 0 is trophy_1 and index 43 is
        // trophy_44.
        EXPECT_EQ(id, "trophy_" + number) << "display order";
        // The whole string must match, so an empty need, 0, 05, -3 and 2.5 are all refused.
        EXPECT_TRUE(std::regex_match(need, std::regex("[1-9][0-9]*"))) << id << " need " << need;
        // The space after the id keeps trophy_1 from being found in the entry of trophy_10.
        EXPECT_NE(manifest.find("trophy id=" + id + " "), std::string::npos) << id << " has no picture";
        for (const std::string& key : {id, "trophy_desc_" + number}) {
            ASSERT_TRUE(rows.count(key)) << key;
            ASSERT_EQ(rows.at(key).size(), languages) << key;
            for (const std::string& text : rows.at(key)) EXPECT_FALSE(text.empty()) << key;
        }
    }
    // Trophies that count within one level or one minute need more than one step, or the
    // first step would finish them at once.
    for (const int counted : {35, 38, 39, 44}) EXPECT_GE(std::stoi(trophies[size_t(counted - 1)].second), 2);
}

TEST(TrophyContent, EveryPictureIsDrawnInOneSizeAndBadEntriesAreRefused)
{
    CScratch s;
    const std::string manifest = SourceDir() + "/data/trophies/trophies.txt";
    std::vector<std::string> ids;
    for (const auto& trophy : TrophyTable()) ids.push_back(trophy.first);
    // This id is not taken from the table, yet the manifest must hold a picture for it as well.
    ids.push_back("trophy_unknown");
    for (const std::string& id : ids) {
        // Two tools work in a row: xal-trophies draws the SVG from the manifest and xal-art turns
        // it into the PNG whose pixels are checked. Each step reads the file of the one before, so
        // the first failure ends the test.
        const SRun svg = RunTool("xal-trophies", {manifest, id, s.Path(id + ".svg")});
        ASSERT_EQ(svg.exitCode, 0) << id << ": " << svg.output;
        ASSERT_EQ(RunTool("xal-art", {s.Path(id + ".svg"), s.Path(id + ".png")}).exitCode, 0) << id;
        const SPng png = ReadPng(s.Path(id + ".png"));
        ASSERT_TRUE(png.Ok()) << id;
        EXPECT_EQ(png.image.width, 96) << id;
        EXPECT_EQ(png.image.height, 96) << id;
        // Index 3 is the alpha of the pixel, 0 for clear and 255 for opaque.
        EXPECT_EQ(png.At(0, 0)[3], 0) << id << ": the corner stays transparent";
        EXPECT_EQ(png.At(48, 42)[3], 255) << id << ": the medal is opaque";
    }
    // Each entry carries one value that must be refused: comet in a, tin in b and pink in c. The
    // fourth id asked for below has no entry at all.
    s.Write("bad.txt", "trophy id=a emblem=comet tier=gold field=green\ntrophy id=b emblem=star tier=tin field=green\n"
                       "trophy id=c emblem=star tier=gold field=pink\n");
    for (const char* id : {"a", "b", "c", "missing"}) {
        const SRun run = RunTool("xal-trophies", {s.Path("bad.txt"), id, s.Path("bad.svg")});
        EXPECT_EQ(run.exitCode, 1) << id;
        // A search with rfind from position 0 can match only at the start, so the output has to
        // begin with the tool's name.
        EXPECT_EQ(run.output.rfind("xal-trophies: ", 0), 0u) << run.output;
    }
}

TEST(TrophyContent, LevelWindowScreensHoldTheNamesTheWindowsUse)
{
    const std::map<std::string, std::vector<std::string>> screens = {
        {"velkar/window_win.xml", {"star_0", "star_1", "star_2", "restart", "menu", "next"}},
        {"velkar/window_pause.xml", {"restart", "menu", "options", "continue"}},
        {"common/window_new_trophy.xml", {"place", "trophyNameLabel", "trophyDescriptionLabel", "close"}},
        {"velkar/window_new_booster.xml", {"place", "boosterNameLabel", "boosterDescriptionLabel", "close"}},
    };
    for (const auto& [file, names] : screens) {
        pugi::xml_document screen;
        ASSERT_TRUE(screen.load_file((SourceDir() + "/data/xml/screens/" + file).c_str())) << file;
        // The search goes through the whole tree, so an element may move to another parent, but it
        // may not lose or change its id.
        for (const std::string& name : names)
            EXPECT_TRUE(screen.find_node([&](pugi::xml_node n) { return name == n.attribute("id").value(); }))
                << file << ": " << name;
    }
    const std::string sounds = ReadFile(SourceDir() + "/data/xml/sounds_1.xml");
    for (const char* sound : {"wave3_show_win_window", "wave3_win_window_star", "wave2_element_finish_repair"}) {
        // The closing quote is part of the search, so a longer name with the same beginning does
        // not count. The sound also needs a file of the same name, which the next check looks for.
        EXPECT_NE(sounds.find(std::string("name=\"") + sound + "\""), std::string::npos) << sound;
        EXPECT_TRUE(fs::exists(SourceDir() + "/data/sounds/windows/" + sound + ".sfx")) << sound;
    }
}

} // namespace
