#include "App/StartupTime.h"

#include "Engine/core/sdl/SdlOperatingSystem.h"

#include <cstdio>
#include <ctime>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

namespace velkar {

double BootSeconds()
{
    // This clock also counts time spent suspended, as the kernel's process start time does, so the
    // two can be subtracted.
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

double SecondsSinceProcessStart()
{
    // Field 22 of /proc/self/stat is the start time in clock ticks after boot; the command
    // name (field 2) may hold spaces, so the fields are counted after its closing bracket.
    std::ifstream file("/proc/self/stat");
    std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const size_t close = text.rfind(')');
    if (close == std::string::npos) return -1.0;
    std::istringstream fields(text.substr(close + 2));
    std::string field;
    // With 100 ticks per second, a field of 5000 means a start 50 s after boot; read at 50.3 s,
    // the result is 0.3.
    for (int index = 3; index <= 22 && fields >> field; ++index)
        if (index == 22) return BootSeconds() - double(std::stoull(field)) / double(sysconf(_SC_CLK_TCK));
    return -1.0;
}

void ReportFirstFrame(Xal::CEngine& engine, double mainSeconds)
{
    if (auto* os = dynamic_cast<Xal::COperatingSystem*>(engine.os.get()))
        while (os->HandleNextEvent() != 0) {}
    engine.Update();
    engine.Draw();
    // Both times are taken after Draw returns, so they include it.
    const double process = SecondsSinceProcessStart();
    const double sinceMain = BootSeconds() - mainSeconds;
    std::printf("startup: first frame after %.3f s (process), %.3f s (main)\n", process, sinceMain);
    std::fflush(stdout);
}

} // namespace velkar
