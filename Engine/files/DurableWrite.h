#pragma once

#include <cstddef>
#include <string>
#include <sys/types.h>

namespace Xal {

// The system calls a durable write makes, behind one seam so that tests can make any of
// them fail, or stop everything from a given call on as a crash would.
class IDiskCalls {
public:
    virtual ~IDiskCalls() = default;
    virtual int Open(const char* path, int flags, int mode) = 0;
    virtual ssize_t Write(int descriptor, const void* data, size_t size) = 0;
    virtual int Sync(int descriptor) = 0;
    virtual int Close(int descriptor) = 0;
    virtual int Rename(const char* from, const char* to) = 0;
    virtual int Unlink(const char* path) = 0;
};

// The calls of the running system.
IDiskCalls& SystemDiskCalls();

// Replaces the file at path by data so that at every moment, a crash or a full disk
// included, the path holds either all of its old bytes or all of the new ones: the bytes
// go to path + ".tmp", are synced to the disk, and that file is renamed over the old one;
// the folder is synced last so that the rename itself survives a power cut. On failure
// the old file is untouched, the temporary file is removed and error says what failed.
bool WriteFileDurably(IDiskCalls& disk, const std::string& path, const void* data, size_t size, std::string& error);

} // namespace Xal
