#pragma once

#include <atomic>
#include <memory>
#include <thread>

namespace Xal {

// A worker thread started at once. Linux cannot kill a thread safely, so Terminate asks
// the entry function to stop (it polls StopRequested) and then joins it.
class CThread {
public:
    using Entry = int (*)(CThread& thread, void* userData);

    static std::unique_ptr<CThread> Create(Entry entry, void* userData);
    virtual ~CThread();

    virtual int GetExitCode() const;   // -1 while the thread runs
    virtual bool Terminate();          // asks, joins; the exit code becomes 3

    bool StopRequested() const { return stopRequested.load(); }
    bool Finished() const { return finished.load(); }
    std::thread::id GetId() const { return handle.get_id(); }

private:
    CThread() = default;

    static constexpr int kTerminatedExitCode = 3;
    std::thread handle;
    std::atomic<bool> stopRequested{false};
    std::atomic<bool> finished{false};
    std::atomic<int> exitCode{-1};
};

} // namespace Xal
