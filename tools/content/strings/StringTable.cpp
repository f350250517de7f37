/*
 * Turns the tab-separated string table into rows in memory, and those rows into spreadsheet XML.
 * The reader takes the first line that is neither blank nor a comment as the header, which fixes
 * the column count for the lines after it. Both halves rely on one row layout: a key row holds
 * key, note, then one text per language in header order, and a section row holds just its title.
 * The writer checks nothing, so it needs a table that was read successfully.
 */
#include "tools/content/strings/StringTable.h"

#include "tools/content/common/Text.h"

#include <set>
#include <sstream>

namespace content {

namespace {

// Starts with one empty cell and opens another at each tab, so n tabs give n + 1 cells and empty
// ones are kept: two tabs between a and b give a, an empty cell and b.
std::vector<std::string> SplitTabs(const std::string& line)
{
    std::vector<std::string> out(1);
    for (char c : line) {
        if (c == '\t') out.emplace_back();
        else out.back() += c;
    }
    return out;
}

bool Unescape(const std::string& in, std::string& out)
{
    out.clear();
    for (size_t i = 0; i < in.size(); ++i) {
        if (in[i] != '\\') {
            out += in[i];
            continue;
        }
        // A lone backslash at the end of the text has nothing to escape and is refused, as is an
        // escape outside the three below.
        if (++i >= in.size()) return false;
        switch (in[i]) {
        case 'n': out += '\n'; break;
        case 't': out += '\t'; break;
        case '\\': out += '\\'; break;
        default: return false;
        }
    }
    return true;
}

bool Blank(const std::string& s) { return s.find_first_not_of(" \t\n") == std::string::npos; }

std::string Cell(const std::string& text, const std::string& attributes = "")
{
    return "<Cell" + attributes + "><Data ss:Type=\"String\">" + XmlEscape(text) + "</Data></Cell>";
}

} // namespace

bool ReadStringTable(const std::string& text, SStringTable& table, std::string& error)
{
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    bool header = false, hasNote = false;
    size_t columns = 0;
    std::set<std::string> keys;
    auto fail = [&](const std::string& what) {
        error = "line " + std::to_string(number) + ": " + what;
        return false;
    };
    while (std::getline(lines, line)) {
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // A "## " line passes this test because its second character is not a space. Before the
        // header it would be taken for the header and fail.
        if (line.empty() || line.rfind("# ", 0) == 0 || line == "#") continue;
        if (!header) {
            const auto cells = SplitTabs(line);
            if (cells[0] != "key") return fail("the header must start with \"key\"");
            hasNote = cells.size() > 1 && cells[1] == "note";
            for (size_t i = hasNote ? 2 : 1; i < cells.size(); ++i) {
                if (cells[i].empty()) return fail("empty language name in the header");
                for (const auto& l : table.languages)
                    if (l == cells[i]) return fail("language " + l + " repeated");
                table.languages.push_back(cells[i]);
            }
            if (table.languages.empty()) return fail("the header names no language");
            columns = cells.size();
            header = true;
            continue;
        }
        SStringRow row;
        row.line = number;
        if (line.rfind("## ", 0) == 0) {
            row.section = true;
            row.cells.push_back(line.substr(3));
            table.rows.push_back(row);
            continue;
        }
        const auto cells = SplitTabs(line);
        if (cells.size() != columns)
            return fail("expected " + std::to_string(columns) + " tab-separated columns, found " +
                        std::to_string(cells.size()));
        const std::string& key = cells[0];
        if (key.empty() || key.find_first_of(" \\") != std::string::npos) return fail("bad key \"" + key + "\"");
        if (!keys.insert(key).second) return fail("key " + key + " repeated");
        row.cells.push_back(key);
        // The note cell is stored even when the source has no note column, which keeps the
        // languages starting at cell 2 for the writer.
        row.cells.push_back(hasNote ? cells[1] : "");
        for (size_t i = hasNote ? 2 : 1, lang = 0; i < cells.size(); ++i, ++lang) {
            std::string value;
            if (!Unescape(cells[i], value)) return fail("bad escape in the " + table.languages[lang] + " text");
            // Tested after unescaping, so a text made up only of \n counts as missing.
            if (Blank(value)) return fail("key " + key + " has no " + table.languages[lang] + " text");
            row.cells.push_back(value);
        }
        table.rows.push_back(row);
    }
    if (!header) {
        error = "no header line";
        return false;
    }
    return true;
}

std::string WriteSpreadsheet(const SStringTable& table, const std::string& title)
{
    // MergeAcross counts the cells added to the first one. Key, note and two languages make 4
    // columns, so the value is 3, the languages plus one.
    const std::string columnsMinusOne = std::to_string(table.languages.size() + 1);
    std::string xml = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
                      "<?mso-application progid=\"Excel.Sheet\"?>\n"
                      "<Workbook xmlns=\"urn:schemas-microsoft-com:office:spreadsheet\" "
                      "xmlns:ss=\"urn:schemas-microsoft-com:office:spreadsheet\">\n"
                      " <Worksheet ss:Name=\"strings\">\n  <Table>\n";
    xml += "   <Row>" + Cell(title) + "</Row>\n";
    xml += "   <Row>" + Cell("key") + Cell("note");
    for (const auto& l : table.languages) xml += Cell(l);
    xml += "</Row>\n";
    for (const auto& row : table.rows) {
        xml += "   <Row>";
        if (row.section) {
            xml += Cell(row.cells[0], " ss:MergeAcross=\"" + columnsMinusOne + "\"");
        } else {
            for (const auto& c : row.cells) xml += Cell(c);
        }
        xml += "</Row>\n";
    }
    xml += "  </Table>\n </Worksheet>\n</Workbook>\n";
    return xml;
}

} // namespace content
