/*
 * Finds the folder that holds the game's pack in three steps. SystemDataSources gathers what the
 * process knows, DataPlaces turns that into an ordered list without duplicates, and FindDataFolder
 * probes the list on disk through Check. DataPlaces works on its argument alone, so its order can
 * be tried with made-up sources. The search goes on past an absent place but ends at the first
 * found or broken one.
 */
#include "Engine/files/DataFolder.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace Xal {

namespace fs = std::filesystem;

namespace {

// The XDG default when $XDG_DATA_DIRS is unset or empty.
constexpr const char* kDefaultDataDirs = "/usr/local/share/:/usr/share/";
constexpr const char* kPackName = "game.pack";

// Folders are compared as text later, so "/usr/share/" and "/usr/share" must come out the same.
// The root "/" keeps its slash. Symbolic links are not resolved.
std::string Normal(const fs::path& path)
{
    std::string text = path.lexically_normal().string();
    while (text.size() > 1 && text.back() == '/') text.pop_back();
    return text;
}

std::string Reason() { return std::strerror(errno); }

// Absent lets the search go on; Broken ends it and comes with an error text.
enum class EPlace { Found, Absent, Broken };

EPlace Check(const SDataPlace& place, std::string& error)
{
    const std::string& folder = place.folder;
    struct stat info {};
    if (::stat(folder.c_str(), &info) != 0) {
        // ENOTDIR means a parent in the path is a plain file, so the folder cannot exist either.
        if (errno == ENOENT || errno == ENOTDIR) {
            if (!place.required) return EPlace::Absent;
            error = "the data folder " + folder + " does not exist";
            return EPlace::Broken;
        }
        if (place.passUnreadable) return EPlace::Absent;
        error = "the data folder " + folder + " cannot be read: " + Reason();
        return EPlace::Broken;
    }
    if (!S_ISDIR(info.st_mode)) {
        if (!place.required) return EPlace::Absent;
        error = "the data folder " + folder + " is not a folder";
        return EPlace::Broken;
    }
    // Files inside a folder can be reached only with search permission, hence X_OK beside R_OK.
    if (::access(folder.c_str(), R_OK | X_OK) != 0) {
        if (place.passUnreadable) return EPlace::Absent;
        error = "the data folder " + folder + " cannot be read: " + Reason();
        return EPlace::Broken;
    }
    const std::string pack = folder + "/" + kPackName;
    if (::stat(pack.c_str(), &info) != 0) {
        // Only a pack that is not there lets the search move on; another failure, such as a denied
        // permission, is reported even for an optional place.
        if (errno == ENOENT && !place.required) return EPlace::Absent;
        error = errno == ENOENT ? "the data folder " + folder + " has no " + kPackName
                                : pack + " cannot be read: " + Reason();
        return EPlace::Broken;
    }
    if (!S_ISREG(info.st_mode)) {
        error = pack + " is not a file";
        return EPlace::Broken;
    }
    // Opening without blocking: the file was regular a moment ago, but only an open proves
    // it can be read.
    const int descriptor = ::open(pack.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0) {
        error = pack + " cannot be read: " + Reason();
        return EPlace::Broken;
    }
    ::close(descriptor);
    return EPlace::Found;
}

} // namespace

SDataSources SystemDataSources(std::string given, std::string folderName, std::string fromProgram)
{
    SDataSources sources;
    sources.given = std::move(given);
    sources.folderName = std::move(folderName);
    sources.fromProgram = std::move(fromProgram);
    std::error_code error;
    sources.working = fs::current_path(error).string();
    sources.program = fs::read_symlink("/proc/self/exe", error).string();
    // A successful read_symlink clears error, so this test speaks for the program path alone. A
    // failed current_path leaves working empty, and DataPlaces then skips it.
    if (error) sources.program.clear();
    if (const char* dirs = std::getenv("XDG_DATA_DIRS")) sources.xdgDataDirs = dirs;
    return sources;
}

std::vector<SDataPlace> DataPlaces(const SDataSources& sources)
{
    std::vector<SDataPlace> places;
    if (!sources.given.empty()) {
        const fs::path given(sources.given);
        places.push_back({Normal(given.is_absolute() ? given : fs::path(sources.working) / given), "named with --data",
                          true, false});
        return places;
    }
    auto add = [&places](const fs::path& folder, const char* what, bool passUnreadable) {
        const std::string normal = Normal(folder);
        // The first mention wins and keeps its own label and passUnreadable.
        for (const SDataPlace& place : places)
            if (place.folder == normal) return;
        places.push_back({normal, what, false, passUnreadable});
    };
    if (!sources.working.empty()) add(sources.working, "the working folder", true);
    // With the program at "/usr/bin/velkar" and "../share/velkar", this gives "/usr/share/velkar".
    if (!sources.program.empty() && !sources.fromProgram.empty())
        add(fs::path(sources.program).parent_path() / sources.fromProgram, "beside the program", false);
    const std::string dirs = sources.xdgDataDirs.empty() ? kDefaultDataDirs : sources.xdgDataDirs;
    size_t start = 0;
    // The <= lets the last entry end the loop: for "/a:/b" start goes 0, 3, 6, and 6 is past the
    // size of 5. Empty entries are not absolute, so they drop out below.
    while (start <= dirs.size()) {
        size_t end = dirs.find(':', start);
        if (end == std::string::npos) end = dirs.size();
        const fs::path entry(dirs.substr(start, end - start));
        if (entry.is_absolute()) add(entry / sources.folderName, "from $XDG_DATA_DIRS", false);
        start = end + 1;
    }
    return places;
}

SDataFolder FindDataFolder(const std::vector<SDataPlace>& places)
{
    SDataFolder result;
    std::string looked;
    for (const SDataPlace& place : places) {
        switch (Check(place, result.error)) {
        case EPlace::Found:
            result.folder = place.folder;
            result.what = place.what;
            return result;
        case EPlace::Broken:
            return result;
        case EPlace::Absent:
            looked += "\n  " + place.folder + " (" + place.what + ")";
            break;
        }
    }
    // Reached only when each place was absent, which a required place never is.
    result.error = std::string("no game data: none of these folders has ") + kPackName + ":" + looked +
                   "\nname the folder that has it with --data DIR";
    return result;
}

} // namespace Xal
