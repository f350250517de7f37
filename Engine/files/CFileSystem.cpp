#include "Engine/files/CFileSystem.h"

#include "Engine/core/Log.h"
#include "Engine/core/Utf.h"
#include "Engine/files/DataPath.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <pwd.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace Xal {

namespace fs = std::filesystem;

CFileSystem::CFileSystem(std::string resources, Resolver resolver, std::string working)
    : resourcesFolder(std::move(resources)), workingFolder(std::move(working)), resolve(std::move(resolver))
{
    // Calling an empty std::function throws, so a missing resolver becomes one that returns the
    // path unchanged.
    if (!resolve) resolve = [](const std::string& path) { return path; };
}

std::string CFileSystem::InWorkingFolder(const std::string& name) const
{
    // With the working folder "/opt/g", "a.txt" becomes "/opt/g/a.txt" and "/tmp/a.txt" stays.
    // With none set, a relative name follows the process's current folder.
    if (workingFolder.empty() || name.empty() || name.front() == '/') return name;
    return workingFolder + "/" + name;
}

void CFileSystem::OpenPack()
{
    // The edition may point at another archive; the plain name is the fallback.
    pack.Open({InWorkingFolder(resolve("game.pack")), InWorkingFolder("game.pack")});
}

bool CFileSystem::CreateFolder(const std::string& path)
{
    std::error_code error;
    // create_directory returns false for a folder that already exists, so the second test turns
    // that case into success. Missing parents are not created.
    return fs::create_directory(path, error) || fs::is_directory(path, error);
}

std::u16string CFileSystem::GetCurrentFolder()
{
    std::error_code error;
    return Utf8ToUtf16(fs::current_path(error).string());
}

bool CFileSystem::SetCurrentFolder(const std::u16string& path)
{
    std::error_code error;
    fs::current_path(Utf16ToUtf8(path), error);
    return !error;
}

bool CFileSystem::IsFolder(const std::string& path)
{
    if (!AdmitDataPath(path)) return false;
    if (pack.IsOpen()) {
        auto it = pack.Folders().find(path);
        if (it != pack.Folders().end() && !it->second.empty()) return true;
    }
    std::error_code error;
    return fs::is_directory(resourcesFolder + path, error);
}

namespace {

// Saves for a user with no home: a folder under the temporary one that only this user can
// enter. A shared name there could be made beforehand by someone else, so it is used only
// when it is a real folder of this user's with no access for others; otherwise a fresh one.
std::string PrivateTemporaryFolder()
{
    std::error_code error;
    const std::string base = fs::temp_directory_path(error).string();
    const std::string named = base + "/velkar-data-" + std::to_string(::getuid());
    ::mkdir(named.c_str(), 0700);
    struct stat info {};
    if (::lstat(named.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == ::getuid() &&
        (info.st_mode & 077) == 0)
        return named;
    std::string fresh = base + "/velkar-data-XXXXXX";
    if (::mkdtemp(fresh.data())) {
        Info("The folder %s is not private; saving in %s for this run", named.c_str(), fresh.c_str());
        return fresh;
    }
    return named;
}

} // namespace

std::string CFileSystem::GetUserDataFolder()
{
    std::string folder;
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data) folder = data;
    else if (const char* home = std::getenv("HOME"); home && *home) folder = std::string(home) + "/.local/share";
    else if (const passwd* user = ::getpwuid(::getuid()); user && user->pw_dir && *user->pw_dir)
        folder = std::string(user->pw_dir) + "/.local/share";
    else folder = PrivateTemporaryFolder();
    // Callers append "/" and a name themselves.
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    return folder;
}

std::u16string CFileSystem::GetExecutablePath()
{
    std::error_code error;
    return Utf8ToUtf16(fs::read_symlink("/proc/self/exe", error).string());
}

std::vector<std::string> CFileSystem::ListFolder(const std::string& path)
{
    if (!AdmitDataPath(path)) return {};
    if (pack.IsOpen()) {
        auto it = pack.Folders().find(path);
        if (it != pack.Folders().end() && !it->second.empty()) return it->second;
    }
    std::vector<std::string> names;
    std::error_code error;
    for (fs::directory_iterator it(resourcesFolder + path, error), end; !error && it != end; it.increment(error))
        names.push_back(it->path().filename().string());
    return names;
}

// Safe from the loader thread and the main thread at once: archive entries are read with
// positioned reads on the shared descriptor, loose files each get their own stream.
SFileData CFileSystem::ReadFile(const std::string& path, const char* mode)
{
    SFileData result;
    if (!AdmitDataPath(path)) return result;
    if (const CPackFile::SEntry* entry = pack.Find(path)) {
        if (pack.Read(*entry, result.data)) {
            result.size = entry->size;
            result.missing = false;
            return result;
        }
        Info("Pack entry %s could not be read; trying the disk", path.c_str());
        result.data.clear();
    }
    std::FILE* file = std::fopen((resourcesFolder + path).c_str(), mode);
    if (!file) return result;
    // A folder opens for reading on Linux but holds no data: it counts as missing.
    struct stat info {};
    if (::fstat(::fileno(file), &info) == 0 && S_ISREG(info.st_mode) && std::fseek(file, 0, SEEK_END) == 0) {
        const long length = std::ftell(file);
        if (length >= 0 && static_cast<unsigned long>(length) <= UINT32_MAX && std::fseek(file, 0, SEEK_SET) == 0) {
            result.data.resize(static_cast<size_t>(length));
            const size_t got = std::fread(result.data.data(), 1, result.data.size(), file);
            result.data.resize(got);
            result.size = static_cast<uint32_t>(got);
            result.missing = false;
        }
    }
    std::fclose(file);
    return result;
}

std::FILE* CFileSystem::OpenFile(const std::string& path, const char* mode)
{
    const std::string full = InWorkingFolder(resolve(path));
    const std::string_view how(mode);
    if (how.find_first_of("wa+") != std::string_view::npos) return std::fopen(full.c_str(), mode);
    // Reading opens without blocking and takes regular files only: a FIFO planted at a save
    // file's name would otherwise hold the start-up forever.
    const int descriptor = ::open(full.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0) return nullptr;
    struct stat info {};
    if (::fstat(descriptor, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(descriptor);
        errno = EINVAL;
        return nullptr;
    }
    ::fcntl(descriptor, F_SETFL, ::fcntl(descriptor, F_GETFL) & ~O_NONBLOCK);
    std::FILE* file = ::fdopen(descriptor, mode);
    if (!file) ::close(descriptor);
    return file;
}

bool CFileSystem::WriteFile(const std::string& path, const void* data, uint32_t size)
{
    std::string error;
    if (WriteFileDurably(*disk, path, data, size, error)) return true;
    Info("%s", error.c_str());
    lastWriteError = error;
    return false;
}

bool CFileSystem::DeleteFile(const std::string& path)
{
    return disk->Unlink(path.c_str()) == 0;
}

bool CFileSystem::FileExists(const std::string& path)
{
    const std::string resolved = resolve(path);
    if (!AdmitDataPath(resolved)) return false;
    // The packed game keeps its pictures in the archive: they exist as much as loose ones.
    if (pack.Find(resolved)) return true;
    const std::string full = resourcesFolder + resolved;
    struct stat info {};
    if (::stat(full.c_str(), &info) == 0 && S_ISREG(info.st_mode) && ::access(full.c_str(), R_OK) == 0) return true;
    Info("%s", full.c_str());
    return false;
}

} // namespace Xal
