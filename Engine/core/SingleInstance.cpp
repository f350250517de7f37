/*
 * Lets one process per name and folder hold a lock, and lets a later one ask it to come to the
 * front. Acquire decides who is first through flock; a process that gets false can then call
 * AskFirstToRaise, while the lock holder picks up such requests with PollRaiseRequest. The two
 * processes share nothing but the paths, so both must build the object with the same name and
 * folder.
 */
#include "Engine/core/SingleInstance.h"

#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace Xal {

namespace {

std::string DefaultFolder()
{
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime) return runtime;
    std::error_code error;
    return std::filesystem::temp_directory_path(error).string();
}

bool FillAddress(sockaddr_un& address, const std::string& path)
{
    std::memset(&address, 0, sizeof(address));
    address.sun_family = AF_UNIX;
    // The path needs room for its closing zero as well, so one that exactly fills sun_path is
    // refused.
    if (path.size() >= sizeof(address.sun_path)) return false;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    return true;
}

} // namespace

CSingleInstance::CSingleInstance(const std::string& name, std::string folder)
{
    if (folder.empty()) folder = DefaultFolder();
    // The temp folder is shared between users: keep each user's lock apart.
    const std::string user = std::to_string(::getuid());
    lockPath = folder + "/" + name + "-" + user + ".lock";
    socketPath = folder + "/" + name + "-" + user + ".sock";
}

CSingleInstance::~CSingleInstance()
{
    // Only the listening instance removes the socket, so a second copy that exits leaves the first
    // one's in place. The lock goes last: released earlier, a new first instance could bind its
    // socket and lose it to this unlink.
    if (listenFd >= 0) {
        ::close(listenFd);
        ::unlink(socketPath.c_str());
    }
    if (lockFd >= 0) ::close(lockFd);
}

bool CSingleInstance::Acquire()
{
    lockFd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (lockFd < 0) return true; // no lock possible: do not stop the player from playing
    // The kernel drops the lock when the process ends, even by a crash, so a lock file left on
    // disk does not block the next start.
    if (::flock(lockFd, LOCK_EX | LOCK_NB) != 0) {
        ::close(lockFd);
        lockFd = -1;
        return false;
    }
    sockaddr_un address;
    // From here on a failure costs only the raise requests; the lock is held, so the answer stays
    // true.
    if (!FillAddress(address, socketPath)) return true;
    ::unlink(socketPath.c_str()); // left over from a copy that crashed; we hold the lock now
    listenFd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (listenFd >= 0 &&
        (::bind(listenFd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 || ::listen(listenFd, 4) != 0)) {
        ::close(listenFd);
        listenFd = -1;
    }
    return true;
}

bool CSingleInstance::AskFirstToRaise() const
{
    sockaddr_un address;
    if (!FillAddress(address, socketPath)) return false;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    bool ok = ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0;
    if (ok) ok = ::write(fd, "raise\n", 6) == 6;
    ::close(fd);
    return ok;
}

bool CSingleInstance::PollRaiseRequest()
{
    if (listenFd < 0) return false;
    // The connection itself is the request and its bytes are not read. The socket is non-blocking,
    // so with nobody waiting this returns at once.
    const int client = ::accept4(listenFd, nullptr, nullptr, SOCK_CLOEXEC);
    if (client < 0) return false;
    ::close(client);
    return true;
}

} // namespace Xal
