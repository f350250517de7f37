/*
 * Runs an entry function on a worker thread and publishes its result through atomics. Terminate
 * and the destructor raise the stop flag and then wait, so an entry that does not poll
 * StopRequested keeps them waiting until it returns.
 */
#include "Engine/core/Thread.h"

namespace Xal {

std::unique_ptr<CThread> CThread::Create(Entry entry, void* userData)
{
    std::unique_ptr<CThread> thread(new CThread());
    // The worker uses this raw pointer; it stays valid because the destructor joins before the
    // members are destroyed.
    CThread* self = thread.get();
    self->handle = std::thread([self, entry, userData] {
        const int code = entry(*self, userData);
        if (!self->stopRequested.load()) self->exitCode = code;
        // Set last, so whoever sees finished also sees the exit code stored before it.
        self->finished = true;
    });
    return thread;
}

CThread::~CThread()
{
    if (handle.joinable()) {
        stopRequested = true;
        handle.join();
    }
}

int CThread::GetExitCode() const
{
    return finished.load() ? exitCode.load() : -1;
}

bool CThread::Terminate()
{
    if (!handle.joinable()) return false;
    stopRequested = true;
    exitCode = kTerminatedExitCode;
    handle.join();
    return true;
}

} // namespace Xal
