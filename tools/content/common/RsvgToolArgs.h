#pragma once

// Command line of the tools that draw SVG and render it through rsvg-convert:
// "--help", "--rsvg PROGRAM" and a fixed number of positional arguments.

#include <string>
#include <vector>

namespace content {

struct SRsvgToolArgs {
    std::vector<std::string> positional;
    std::string rsvg = "rsvg-convert";
    bool help = false;
    std::string error; // an unknown option; empty when the line was understood
};

SRsvgToolArgs ParseRsvgToolArgs(int argc, char** argv);

} // namespace content
