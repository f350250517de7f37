/*
 * Builds the path of a user's edited road file and loads that file into an XML document if it can
 * be used. The one-argument path function takes the folder from the running engine and hands over
 * to the other. An empty path means there is nowhere to look, and the reader turns it down without
 * a message. Its checks run from cheap to costly: existence, kind and size, reading, then parsing.
 */
#include "Game/level/roads/LevelOverride.h"

#include "Engine/core/Engine.h"
#include "Engine/core/Log.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <pugixml.hpp>
#include <system_error>

namespace velkar {

namespace {

// Far above any level (the largest is a few tens of KB), low enough to refuse a stray file.
constexpr std::uintmax_t kMaxOverrideBytes = 64u << 20;

} // namespace

std::string LevelOverridePath(const std::string& userFolder, int level)
{
    if (userFolder.empty()) return {};
    std::string folder = userFolder;
    // Adds the separator only when it is missing, so "save" and "save/" with level 3 both give
    // "save/levels/3/path.xml".
    if (folder.back() != '/') folder += '/';
    return folder + "levels/" + std::to_string(level) + "/path.xml";
}

std::string LevelOverridePath(int level)
{
    return Xal::HasEngine() ? LevelOverridePath(Xal::GetEngine().players.folder, level) : std::string();
}

bool ReadLevelOverride(const std::string& path, pugi::xml_document& document)
{
    if (path.empty()) return false;
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    if (error || !std::filesystem::exists(status)) return false;
    // The size is asked of regular files only; a directory gets 0 here and is refused by the next
    // test.
    const std::uintmax_t size = std::filesystem::is_regular_file(status) ? std::filesystem::file_size(path, error) : 0;
    if (!std::filesystem::is_regular_file(status) || error || size > kMaxOverrideBytes) {
        Xal::Info("Edited level %s is not a readable file under %ju bytes; the packed level is played", path.c_str(),
                  kMaxOverrideBytes);
        return false;
    }
    std::ifstream file(path, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (!file.good() && !file.eof()) {
        Xal::Info("Edited level %s cannot be read; the packed level is played", path.c_str());
        return false;
    }
    const pugi::xml_parse_result parsed = document.load_buffer(text.data(), text.size());
    if (!parsed || !document.first_child()) {
        Xal::Info("Edited level %s is no XML (%s at byte %td); the packed level is played", path.c_str(),
                  parsed.description(), parsed.offset);
        // A failed parse can leave the nodes read so far, so the caller gets an empty document
        // back.
        document.reset();
        return false;
    }
    Xal::Info("Level road file read from %s (edited level)", path.c_str());
    return true;
}

} // namespace velkar
