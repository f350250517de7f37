#pragma once

#include "Engine/files/DurableWrite.h"
#include "Engine/files/FileSystem.h"
#include "Engine/files/PackFile.h"

#include <functional>

namespace Xal {

// The archive plus loose files under the resources folder, on the real disk.
class CFileSystem : public IFileSystem {
public:
    using Resolver = std::function<std::string(const std::string&)>;

    // resourcesFolder ends with a separator; resolve applies the edition redirect;
    // workingFolder is where "game.pack" and the program's own files live (empty: the
    // process's working folder).
    CFileSystem(std::string resourcesFolder, Resolver resolve, std::string workingFolder = {});

    void OpenPack() override;
    bool CreateFolder(const std::string& path) override;
    std::u16string GetCurrentFolder() override;
    bool SetCurrentFolder(const std::u16string& path) override;
    bool IsFolder(const std::string& path) override;
    std::string GetUserDataFolder() override;
    std::u16string GetExecutablePath() override;
    std::vector<std::string> ListFolder(const std::string& path) override;
    SFileData ReadFile(const std::string& path, const char* mode) override;
    std::FILE* OpenFile(const std::string& path, const char* mode) override;
    std::string LastWriteError() const override { return lastWriteError; }
    bool WriteFile(const std::string& path, const void* data, uint32_t size) override;
    bool DeleteFile(const std::string& path) override;
    bool FileExists(const std::string& path) override;

    const CPackFile& Pack() const { return pack; }
    // The system calls behind writes and deletions (tests put faults in them).
    void SetDiskCalls(IDiskCalls& calls) { disk = &calls; }
    const std::string& ResourcesFolder() const { return resourcesFolder; }

private:
    std::string lastWriteError;
    // name relative to the working folder (absolute names stay as they are).
    std::string InWorkingFolder(const std::string& name) const;

    std::string resourcesFolder;
    std::string workingFolder;
    Resolver resolve;
    CPackFile pack;
    IDiskCalls* disk = &SystemDiskCalls();
};

} // namespace Xal
