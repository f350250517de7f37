#pragma once

#include <string>
#include <vector>

namespace content {

// The editable string table: one key a row, one text per language.
struct SStringRow {
    int line = 0;
    bool section = false;      // a "## title" line: a heading row, not a key
    std::vector<std::string> cells; // key, note, then one text per language
};

struct SStringTable {
    std::vector<std::string> languages;
    std::vector<SStringRow> rows;
};

// Reads the tab-separated source. The header is "key", an optional "note" column, then
// the language names. Lines starting with "# " are comments, "## " starts a section,
// blank lines are skipped. In texts, \n, \t and \\ stand for a line feed, a tab and a
// backslash. Every key must be unique and every text filled in; false with
// "line N: ..." otherwise.
bool ReadStringTable(const std::string& text, SStringTable& table, std::string& error);

// The spreadsheet XML the engine's localisation reads: row 0 a title, row 1 the header
// (cells 0 and 1 "key" and "note", languages from cell 2), then one row per key with a
// cell for every column; section rows carry ss:MergeAcross so the reader skips them.
std::string WriteSpreadsheet(const SStringTable& table, const std::string& title);

} // namespace content
