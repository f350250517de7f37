/*
 * Interpolates a window's values by elapsed time, from Start through repeated Advance calls to the
 * completion.
 */
#include "Engine/scene/WindowTransition.h"

#include <algorithm>

namespace Xal {

void SWindowTransition::Start(const SValues& from, const SValues& to, float seconds, std::function<void()> whenDone)
{
    // Current() is right before the first Advance. A transition still running is replaced and its
    // completion dropped uncalled.
    start = current = from;
    target = to;
    duration = seconds;
    elapsed = 0.0f;
    running = true;
    done = std::move(whenDone);
}

bool SWindowTransition::Advance(float dt)
{
    if (!running) return false;
    elapsed += dt;
    // A zero duration finishes on the first call; 0.2 s into 0.15 s is held at 1.
    const float t = duration > 0.0f ? std::min(1.0f, elapsed / duration) : 1.0f;
    const auto mix = [t](float a, float b) { return a + (b - a) * t; };
    current = {mix(start.scale, target.scale), mix(start.alpha, target.alpha), mix(start.darkness, target.darkness)};
    if (t < 1.0f) return true;
    running = false;
    // The completion may start another transition (a window hidden as it finishes showing).
    std::function<void()> finished = std::move(done);
    done = nullptr;
    if (finished) finished();
    // False even if the completion called Start; Running() is then true.
    return false;
}

} // namespace Xal
