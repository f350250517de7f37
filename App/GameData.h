#pragma once

#include <string>

namespace velkar {

// Finds the installed or built data (--data DIR, the working folder, beside the program,
// $XDG_DATA_DIRS) before anything is written. Prints "Info: Game data from DIR (how)" and
// gives the folder, or prints why none will do on standard error and gives an empty one.
std::string LocateGameData(const std::string& given);

} // namespace velkar
