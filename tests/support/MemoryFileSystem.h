/*
 * Keeps files as a list of path and bytes that tests fill through Add, and answers listing,
 * reading and existence queries by scanning it in insertion order. Folders exist only as path
 * prefixes, and the calls that would write, delete or change folders report failure.
 */
#pragma once

// A file system held in memory, for tests that need exact folder-listing order or want to
// see how often a file was read.

#include "Engine/files/FileSystem.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace fixtures {

class CMemoryFileSystem : public Xal::IFileSystem {
public:
    // Files in listing order; reads counted per path.
    std::vector<std::pair<std::string, std::vector<uint8_t>>> files;
    // Counts requests, so a read of a path that isn't held is counted too.
    std::map<std::string, int> reads;

    // Adding a path twice keeps both entries: ListFolder names it twice and ReadFile returns the
    // later bytes.
    void Add(const std::string& path, const std::string& text) { files.emplace_back(path, std::vector<uint8_t>(text.begin(), text.end())); }
    void Add(const std::string& path, std::vector<uint8_t> bytes) { files.emplace_back(path, std::move(bytes)); }

    void OpenPack() override {}
    bool CreateFolder(const std::string&) override { return false; }
    std::u16string GetCurrentFolder() override { return {}; }
    bool SetCurrentFolder(const std::u16string&) override { return false; }
    bool IsFolder(const std::string&) override { return false; }
    std::string GetUserDataFolder() override { return {}; }
    std::u16string GetExecutablePath() override { return {}; }
    std::vector<std::string> ListFolder(const std::string& folder) override
    {
        std::vector<std::string> names;
        // Only direct children are listed: for folder "a", "a/b.txt" gives "b.txt", while
        // "a/c/d.txt" is skipped and "c" isn't named.
        for (const auto& [path, bytes] : files)
            if (path.rfind(folder + "/", 0) == 0 && path.find('/', folder.size() + 1) == std::string::npos)
                names.push_back(path.substr(folder.size() + 1));
        return names;
    }
    Xal::SFileData ReadFile(const std::string& path, const char*) override
    {
        ++reads[path];
        Xal::SFileData result;
        for (const auto& [name, bytes] : files)
            if (name == path) {
                result.data = bytes;
                result.size = uint32_t(bytes.size());
                // Cleared only on a match, so an unknown path returns the result as it was
                // constructed.
                result.missing = false;
            }
        return result;
    }
    // Null even for a path that is held; contents are reached through ReadFile.
    std::FILE* OpenFile(const std::string&, const char*) override { return nullptr; }
    bool WriteFile(const std::string&, const void*, uint32_t) override { return false; }
    bool DeleteFile(const std::string&) override { return false; }
    bool FileExists(const std::string& path) override
    {
        for (const auto& [name, bytes] : files)
            if (name == path) return true;
        return false;
    }
};

} // namespace fixtures
