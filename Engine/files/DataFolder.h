#pragma once

#include <string>
#include <vector>

namespace Xal {

// Finding the game's data folder: the one that holds "game.pack", with the loose files under
// "Resources/" beside it.

// What the places to look in are made of.
struct SDataSources {
    std::string given;        // a folder the player named (--data); empty: none
    std::string working;      // the working folder
    std::string program;      // the running program's path
    std::string fromProgram;  // the installed data relative to the program's folder ("../share/velkar")
    std::string xdgDataDirs;  // $XDG_DATA_DIRS as it is; empty: its default
    std::string folderName;   // the game's folder under each of those ("velkar")
};

// One place to look in, and how to name it to the player.
struct SDataPlace {
    std::string folder;
    std::string what;
    // Named by the player: nothing but a readable pack there will do.
    bool required = false;
    // The working folder is wherever the game was started from: one that cannot be read is
    // passed by, it was not meant to hold the data.
    bool passUnreadable = false;
};

struct SDataFolder {
    std::string folder;  // empty when none was found
    std::string what;
    std::string error;   // why none: the broken place, or every place looked in
};

// The sources of this process: the working folder, /proc/self/exe and $XDG_DATA_DIRS.
SDataSources SystemDataSources(std::string given, std::string folderName, std::string fromProgram);

// In order: the given folder alone if there is one; else the working folder, the folder
// beside the program, then each absolute entry of $XDG_DATA_DIRS (relative entries are
// ignored, as the XDG rules say). Folders are absolute and lexically normal.
std::vector<SDataPlace> DataPlaces(const SDataSources& sources);

// The first place with a readable "game.pack". A place where the pack is there but is no
// readable file, or whose folder exists but cannot be read, ends the search with an error
// naming the path: a broken installation is reported, not passed over for another one.
SDataFolder FindDataFolder(const std::vector<SDataPlace>& places);

} // namespace Xal
