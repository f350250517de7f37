#pragma once

#include <string>

namespace pugi {
class xml_document;
}

namespace velkar {

// Levels saved by the level editor live in the user's data folder, beside the profiles,
// so that a packaged game can be edited without write access to its data; the level scene
// reads them before the pack.

// userFolder + "levels/<level>/path.xml"; "" without a user folder.
std::string LevelOverridePath(const std::string& userFolder, int level);
// The same under the engine's profile folder.
std::string LevelOverridePath(int level);

// Parses the file at path into document. False when there is no file (silently) or it
// cannot be read or parsed (reported: the pack's level is played instead).
bool ReadLevelOverride(const std::string& path, pugi::xml_document& document);

} // namespace velkar
