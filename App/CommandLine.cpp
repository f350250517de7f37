/*
 * Turns the program's arguments into an SCommandLine and supplies the texts for --help and
 * --version. Parsing only records what it finds: main prints, reports errors and picks the exit
 * code from the filled structure. An unknown argument is collected instead of stopping the parse.
 */
#include "App/CommandLine.h"

#include <string_view>

namespace velkar {

SCommandLine ParseCommandLine(int argc, char** argv)
{
    SCommandLine line;
    constexpr std::string_view kDataEquals = "--data=";
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            line.help = true;
        } else if (arg == "--version") {
            line.version = true;
        } else if (arg == "--startup-time") {
            line.startupTime = true;
        } else if (arg == "--data" || arg.starts_with(kDataEquals)) {
            const bool joined = arg != "--data";
            // Keeps argv[++i] below within the array when --data comes last.
            if (!joined && i + 1 >= argc) {
                line.error = "--data needs a folder";
                continue;
            }
            // "--data=maps" drops the 7 characters of the prefix and leaves "maps"; "--data maps"
            // takes the next argument whatever it looks like, and ++i keeps the loop from parsing
            // it again.
            line.dataFolder = joined ? std::string(arg.substr(kDataEquals.size())) : std::string(argv[++i]);
            // Catches "--data=" and an empty next argument.
            if (line.dataFolder.empty()) line.error = "--data needs a folder";
        } else {
            line.ignored.emplace_back(arg);
        }
    }
    return line;
}

std::string Usage()
{
    // The exit codes are typed out here, so change them together with the kExit constants in
    // App/Launch.h.
    return "usage: velkar [--data DIR] [--startup-time] [--help] [--version]\n"
           "Valdor Roads, a casual time-management game.\n"
           "  --data DIR      read the game's data (game.pack, Resources/) from DIR only\n"
           "  --startup-time  draw the first frame, print how long start-up took, and exit\n"
           "  --help, -h      print this and exit\n"
           "  --version       print the version and exit\n"
           "Without --data the data is looked for in the working folder, then in\n"
           "<program folder>/" VELKAR_DATA_FROM_BIN ", then in " VELKAR_DATA_FOLDER_NAME
           " under each folder of $XDG_DATA_DIRS.\n"
           "Profiles are saved under $XDG_DATA_HOME (else ~/.local/share).\n"
           "Exit codes: 1 after a normal end, 0 when another copy was already running,\n"
           "2 without a display or without the game's data.\n";
}

std::string VersionLine() { return "Valdor Roads (velkar) " VELKAR_VERSION "\n"; }

} // namespace velkar
