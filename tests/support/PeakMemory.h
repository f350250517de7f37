#pragma once

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace testsupport {

// How much the peak resident memory grows while work runs, in kilobytes (-1 when it could
// not be measured). The work runs in a child process, whose peak starts from what is
// resident now, so a larger peak reached earlier in this process cannot hide the growth.
template <typename Work>
long PeakGrowthKilobytes(Work work)
{
    const auto peak = [] {
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        return long(usage.ru_maxrss);
    };
    int channel[2];
    if (::pipe(channel) != 0) return -1;
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(channel[0]);
        const long before = peak();
        work();
        const long grown = peak() - before;
        const bool sent = ::write(channel[1], &grown, sizeof grown) == ssize_t(sizeof grown);
        ::_exit(sent ? 0 : 1);
    }
    ::close(channel[1]);
    long grown = -1;
    if (child < 0 || ::read(channel[0], &grown, sizeof grown) != ssize_t(sizeof grown)) grown = -1;
    ::close(channel[0]);
    if (child > 0) ::waitpid(child, nullptr, 0);
    return grown;
}

} // namespace testsupport
