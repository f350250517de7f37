#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace Xal {

// Result of a whole-file read; owned by the caller.
struct SFileData {
    std::vector<uint8_t> data;
    uint32_t size = 0;
    bool missing = true;
};

// Every file the program touches goes through this interface: the archive first, then
// loose files under the resources folder; also the user's data folder and the files the
// program writes itself. Data paths (IsFolder, ListFolder, ReadFile, FileExists) stay
// inside the data: one that leaves it is refused with a message.
class IFileSystem {
public:
    virtual ~IFileSystem() = default;

    virtual void OpenPack() = 0;
    virtual bool CreateFolder(const std::string& path) = 0;
    virtual std::u16string GetCurrentFolder() = 0;
    virtual bool SetCurrentFolder(const std::u16string& path) = 0;
    virtual bool IsFolder(const std::string& path) = 0;
    virtual std::string GetUserDataFolder() = 0;
    virtual std::u16string GetExecutablePath() = 0;
    virtual std::vector<std::string> ListFolder(const std::string& path) = 0;
    virtual SFileData ReadFile(const std::string& path, const char* mode) = 0;
    virtual std::FILE* OpenFile(const std::string& path, const char* mode) = 0;
    // Replaces the whole file at once: a crash or a full disk leaves the old file or the
    // new one, never a mix. False, after one diagnostic line, when the file kept its old bytes.
    virtual bool WriteFile(const std::string& path, const void* data, uint32_t size) = 0;
    virtual bool DeleteFile(const std::string& path) = 0;
    virtual bool FileExists(const std::string& path) = 0;
    // Why the last WriteFile that failed kept the old bytes ("" when nothing said why).
    virtual std::string LastWriteError() const { return {}; }
};

} // namespace Xal
