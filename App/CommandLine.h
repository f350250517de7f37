#pragma once

#include <string>
#include <vector>

namespace velkar {

// The game's options. Nothing else on the command line changes what the game does.
struct SCommandLine {
    bool help = false;
    bool version = false;
    bool startupTime = false;
    std::string dataFolder;            // --data DIR
    std::string error;                 // an option without its value
    std::vector<std::string> ignored;  // arguments that are no option of the game
};

SCommandLine ParseCommandLine(int argc, char** argv);
// What --help prints.
std::string Usage();
// What --version prints.
std::string VersionLine();

} // namespace velkar
