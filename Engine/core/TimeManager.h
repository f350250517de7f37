#pragma once

#include <cstdint>

namespace Xal {

// The game clock. Deltas are whole milliseconds of a monotonic clock.
class ITimeManager {
public:
    virtual ~ITimeManager() = default;
    virtual void Init() = 0;
    virtual double GetDeltaTime() = 0;   // seconds since the previous call
    virtual double ReadTimer() = 0;      // milliseconds of the clock
    virtual double GetElapsedMs() = 0;   // milliseconds since the stored tick
};

// The real clock: std::chrono::steady_clock in whole milliseconds.
class CTimeManager : public ITimeManager {
public:
    void Init() override;
    double GetDeltaTime() override;
    double ReadTimer() override;
    double GetElapsedMs() override;

private:
    uint32_t Now() const;
    uint32_t tick = 0;
};

// A clock advanced by hand, for tests and for the fixed-step autoplay driver.
class CManualTimeManager : public ITimeManager {
public:
    void Init() override { tick = now; }
    double GetDeltaTime() override;
    double ReadTimer() override { return double(now); }
    double GetElapsedMs() override { return double(now - tick); }

    void Advance(uint32_t milliseconds) { now += milliseconds; }

private:
    uint32_t now = 0;
    uint32_t tick = 0;
};

} // namespace Xal
