// xal-strings: turns the diff-friendly tab-separated string table into the spreadsheet
// XML the engine's localisation reads.
#include "tools/content/common/Text.h"
#include "tools/content/strings/StringTable.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

void PrintUsage()
{
    std::printf(
        "usage: xal-strings STRINGS.tsv OUTPUT.xml [--title TEXT]\n"
        "\n"
        "STRINGS.tsv: a header line \"key<TAB>[note<TAB>]en<TAB>ru...\", then one key a line with\n"
        "one tab-separated column per header name. \"# \" starts a comment line, \"## Title\" a\n"
        "section heading (written as a merged row the game skips). In texts \\n is a line\n"
        "feed, \\t a tab, \\\\ a backslash. Every key must be unique and every language\n"
        "filled in. OUTPUT.xml is a Workbook/Worksheet/Table spreadsheet: row 0 the title,\n"
        "row 1 key, note and the languages, then one row per key with every cell written.\n");
}

} // namespace

// Returns 0 on success or after --help, 1 when reading, parsing or writing fails, and 2 when the
// arguments are wrong. The first plain argument is the source and the second the output; a third
// is an error.
int main(int argc, char** argv)
{
    std::string title = "Valdor Roads string table: generated from data/text/strings.tsv, edit that file";
    std::string source, output;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            PrintUsage();
            return 0;
        } else if (arg == "--title" && i + 1 < argc) {
            // Steps past the value so the loop does not take it for a path. A --title in last
            // place has no value and is handled as a plain argument instead.
            title = argv[++i];
        } else if (source.empty()) {
            source = arg;
        } else if (output.empty()) {
            output = arg;
        } else {
            PrintUsage();
            return 2;
        }
    }
    // The source is filled first, so an empty output also covers a missing source.
    if (output.empty()) {
        PrintUsage();
        return 2;
    }
    std::string text, error;
    content::SStringTable table;
    if (!content::ReadTextFile(source, text)) {
        std::fprintf(stderr, "xal-strings: cannot read %s\n", source.c_str());
        return 1;
    }
    if (!content::ReadStringTable(text, table, error)) {
        std::fprintf(stderr, "xal-strings: %s: %s\n", source.c_str(), error.c_str());
        return 1;
    }
    // Reached only once the whole table has been read without error, so a bad source leaves an
    // existing output file untouched.
    if (!content::WriteFile(output, content::WriteSpreadsheet(table, title))) {
        std::fprintf(stderr, "xal-strings: cannot write %s\n", output.c_str());
        return 1;
    }
    return 0;
}
