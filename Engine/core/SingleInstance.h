#pragma once

#include <string>

namespace Xal {

// One running copy per user: a lock file held with flock, and a Unix socket beside it on
// which the running copy hears "raise your window" from a second one.
class CSingleInstance {
public:
    // name is the lock's name; folder defaults to $XDG_RUNTIME_DIR, else the temp folder.
    explicit CSingleInstance(const std::string& name, std::string folder = {});
    ~CSingleInstance();
    CSingleInstance(const CSingleInstance&) = delete;
    CSingleInstance& operator=(const CSingleInstance&) = delete;

    // True when this process is the first instance (the lock is now held).
    bool Acquire();
    // From a second instance: asks the first to raise its window. False if none answered.
    bool AskFirstToRaise() const;
    // From the first instance: true once for every raise request that arrived.
    bool PollRaiseRequest();

    const std::string& LockPath() const { return lockPath; }

private:
    std::string lockPath;
    std::string socketPath;
    int lockFd = -1;
    int listenFd = -1;
};

} // namespace Xal
