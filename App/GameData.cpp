/*
 * Turns the --data value into one data folder through the engine's search and reports the outcome.
 */
#include "App/GameData.h"

#include "Engine/core/Log.h"
#include "Engine/files/DataFolder.h"

#include <cstdio>

namespace velkar {

std::string LocateGameData(const std::string& given)
{
    const Xal::SDataFolder found =
        Xal::FindDataFolder(Xal::DataPlaces(Xal::SystemDataSources(given, VELKAR_DATA_FOLDER_NAME, VELKAR_DATA_FROM_BIN)));
    // An empty folder means failure, and main exits on it before taking the instance lock.
    if (found.folder.empty()) {
        std::fprintf(stderr, "velkar: %s\n", found.error.c_str());
        return {};
    }
    Xal::Info("Game data from %s (%s)", found.folder.c_str(), found.what.c_str());
    return found.folder;
}

} // namespace velkar
