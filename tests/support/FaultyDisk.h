#pragma once

// System calls for durable writes with a fault at a chosen point: a full disk after a
// number of bytes, or a crash after a number of calls or bytes (from then on every call
// fails and changes nothing, as if the process had died there). Syncs are counted but not
// made, so that tests can save hundreds of times quickly.

#include "Engine/files/DurableWrite.h"

#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <unistd.h>

namespace XalTest {

class CFaultyDisk final : public Xal::IDiskCalls {
public:
    enum class EFault { None, DiskFull, Crash };

    EFault fault = EFault::None;
    long long byteBudget = LLONG_MAX; // bytes that reach files before the fault
    long long callBudget = LLONG_MAX; // calls that succeed before a crash

    long long calls = 0;
    long long bytes = 0;
    bool crashed = false;

    int Open(const char* path, int flags, int mode) override { return Call() ? ::open(path, flags, mode) : Fail(EIO); }
    ssize_t Write(int descriptor, const void* data, size_t size) override
    {
        if (!Call()) return Fail(EIO);
        long long allowed = byteBudget - bytes;
        if (fault == EFault::None || allowed >= static_cast<long long>(size)) allowed = static_cast<long long>(size);
        if (allowed <= 0) {
            if (fault == EFault::Crash) crashed = true;
            return Fail(fault == EFault::Crash ? EIO : ENOSPC);
        }
        const ssize_t written = ::write(descriptor, data, static_cast<size_t>(allowed));
        if (written > 0) bytes += written;
        return written;
    }
    int Sync(int) override { return Call() ? 0 : Fail(EIO); }
    int Close(int descriptor) override
    {
        // A crashed process's descriptors close all the same.
        const bool ok = Call();
        ::close(descriptor);
        return ok ? 0 : Fail(EIO);
    }
    int Rename(const char* from, const char* to) override { return Call() ? ::rename(from, to) : Fail(EIO); }
    int Unlink(const char* path) override { return Call() ? ::unlink(path) : Fail(EIO); }

private:
    bool Call()
    {
        if (crashed) return false;
        if (fault == EFault::Crash && calls >= callBudget) {
            crashed = true;
            return false;
        }
        ++calls;
        return true;
    }
    static int Fail(int error)
    {
        errno = error;
        return -1;
    }
};

} // namespace XalTest
