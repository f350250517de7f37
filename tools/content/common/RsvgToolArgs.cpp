/*
 * Sorts the arguments in one pass and leaves checking their number to the caller; a final --rsvg
 * with no program after it ends in an error.
 */
#include "tools/content/common/RsvgToolArgs.h"

namespace content {

SRsvgToolArgs ParseRsvgToolArgs(int argc, char** argv)
{
    SRsvgToolArgs args;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") args.help = true;
        else if (arg == "--rsvg" && i + 1 < argc) args.rsvg = argv[++i];
        else if (!arg.empty() && arg[0] == '-' && args.error.empty()) args.error = "unknown option " + arg;
        else args.positional.push_back(arg);
    }
    return args;
}

} // namespace content
