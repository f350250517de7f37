#include "Engine/core/TimeManager.h"

#include <chrono>
#include <cstdlib>

namespace Xal {

void CTimeManager::Init()
{
    tick = Now();
    std::srand(tick);
}

uint32_t CTimeManager::Now() const
{
    using namespace std::chrono;
    // Wraps like a 32-bit tick counter; unsigned subtraction keeps deltas right across the wrap.
    return static_cast<uint32_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

double CTimeManager::GetDeltaTime()
{
    const uint32_t now = Now();
    const double delta = double(now - tick) * 0.001;
    tick = now;
    return delta;
}

double CTimeManager::ReadTimer() { return double(Now()); }

double CTimeManager::GetElapsedMs() { return double(Now() - tick); }

double CManualTimeManager::GetDeltaTime()
{
    const double delta = double(now - tick) * 0.001;
    tick = now;
    return delta;
}

} // namespace Xal
