#include "Engine/files/DurableWrite.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace Xal {

namespace {

class CSystemDiskCalls final : public IDiskCalls {
public:
    int Open(const char* path, int flags, int mode) override { return ::open(path, flags, mode); }
    ssize_t Write(int descriptor, const void* data, size_t size) override { return ::write(descriptor, data, size); }
    int Sync(int descriptor) override { return ::fsync(descriptor); }
    int Close(int descriptor) override { return ::close(descriptor); }
    int Rename(const char* from, const char* to) override { return ::rename(from, to); }
    int Unlink(const char* path) override { return ::unlink(path); }
};

// "a.txt" gives ".", "/a.txt" gives "/" and "/x/a.txt" gives "/x".
std::string FolderOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

bool WriteAll(IDiskCalls& disk, int descriptor, const void* data, size_t size)
{
    const auto* bytes = static_cast<const char*>(data);
    // A write may take only part of the data: if 60 of 100 bytes go out, the next turn offers the
    // remaining 40. Size 0 succeeds without a call.
    while (size > 0) {
        const ssize_t written = disk.Write(descriptor, bytes, size);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) {
            // A result of zero sets no errno, so one is supplied for the message.
            if (written == 0) errno = ENOSPC;
            return false;
        }
        bytes += written;
        size -= static_cast<size_t>(written);
    }
    return true;
}

} // namespace

IDiskCalls& SystemDiskCalls()
{
    // Built on the first call and kept until the program ends, so callers may hold its address.
    static CSystemDiskCalls calls;
    return calls;
}

bool WriteFileDurably(IDiskCalls& disk, const std::string& path, const void* data, size_t size, std::string& error)
{
    const std::string temporary = path + ".tmp";
    const auto fail = [&](const char* step) {
        error = "Could not save " + path + " (" + step + "): " + std::strerror(errno);
        return false;
    };
    // The temporary is made afresh and never through a link: whatever stands at its name (a
    // leftover, or a link planted to send the save elsewhere) is removed, not written through.
    disk.Unlink(temporary.c_str());
    const int descriptor =
        disk.Open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (descriptor < 0) return fail("create");
    const bool written = WriteAll(disk, descriptor, data, size) && disk.Sync(descriptor) == 0;
    const int savedErrno = errno;
    const bool closed = disk.Close(descriptor) == 0;
    if (!written || !closed) {
        errno = written ? errno : savedErrno;
        fail(written ? "close" : "write");
        disk.Unlink(temporary.c_str());
        return false;
    }
    if (disk.Rename(temporary.c_str(), path.c_str()) != 0) {
        fail("rename");
        disk.Unlink(temporary.c_str());
        return false;
    }
    // The new name must reach the disk too; a folder that cannot be synced (some file
    // systems refuse) still holds the renamed file, so that is not a failure.
    const int folder = disk.Open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
    if (folder >= 0) {
        disk.Sync(folder);
        disk.Close(folder);
    }
    return true;
}

} // namespace Xal
