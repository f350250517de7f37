// xal-trophies: draws one trophy picture. Every trophy is the same medal (tier metal rim,
// coloured field, an emblem in the middle, ribbon tails, soft shadow), so the whole set
// keeps one style; the manifest says which emblem, tier and field each trophy has. The
// SVG written here is drawn to PNG by xal-art.
#include "tools/content/common/Text.h"
#include "tools/content/trophies/Emblems.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

void PrintUsage()
{
    std::printf("usage: xal-trophies MANIFEST ID OUTPUT.svg [--size N]\n"
                "\n"
                "MANIFEST has one line a trophy: 'trophy id=trophy_1 emblem=flag tier=bronze field=green'.\n"
                "Writes the trophy ID's picture as an N x N SVG (default 96).\n"
                "Tiers: bronze silver gold. Fields: green blue red brown purple.\n"
                "Emblems:");
    for (const std::string& name : content::EmblemNames()) std::printf(" %s", name.c_str());
    std::printf("\n");
}

int Fail(const std::string& message)
{
    std::fprintf(stderr, "xal-trophies: %s\n", message.c_str());
    return 1;
}

} // namespace

int main(int argc, char** argv)
{
    std::vector<std::string> positional;
    int size = 96;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            PrintUsage();
            return 0;
        }
        if (arg == "--size" && i + 1 < argc) {
            size = std::atoi(argv[++i]);
            if (size < 16 || size > 1024) return Fail("bad --size " + std::string(argv[i]));
        } else {
            positional.push_back(arg);
        }
    }
    if (positional.size() != 3) {
        PrintUsage();
        return 2;
    }
    std::string text;
    if (!content::ReadTextFile(positional[0], text)) return Fail("cannot read " + positional[0]);
    std::vector<content::SDirective> lines;
    std::string error;
    if (!content::ParseDirectives(text, lines, error)) return Fail(positional[0] + ": " + error);
    for (const content::SDirective& line : lines) {
        if (line.word != "trophy" || line.Text("id") != positional[1]) continue;
        const std::string svg = content::TrophySvg(line.Text("emblem"), line.Text("tier"), line.Text("field"), size, error);
        if (svg.empty()) return Fail(positional[0] + ": line " + std::to_string(line.line) + ": " + error);
        if (!content::WriteFile(positional[2], svg)) return Fail("cannot write " + positional[2]);
        return 0;
    }
    return Fail("no trophy " + positional[1] + " in " + positional[0]);
}
