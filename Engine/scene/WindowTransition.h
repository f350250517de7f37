#pragma once

#include <functional>

namespace Xal {

// The three values a window animates when it is shown or hidden (scale, alpha, darkness),
// moved linearly to their targets over one duration.
//
// Seam: these are the window's three tweens. The engine's tween manager is not part of
// this build yet, so the window advances them itself in its update pass; once the tween
// manager exists, Start becomes three tween requests and Advance goes away.
struct SWindowTransition {
    struct SValues {
        float scale = 0.0f;
        float alpha = 0.0f;
        float darkness = 0.0f;
    };

    void Start(const SValues& from, const SValues& to, float seconds, std::function<void()> whenDone);
    // Moves the values on by dt seconds; true while running. The completion runs once,
    // after the values reach their targets.
    bool Advance(float dt);
    bool Running() const { return running; }
    const SValues& Current() const { return current; }

private:
    SValues start, target, current;
    float duration = 0.0f;
    float elapsed = 0.0f;
    bool running = false;
    std::function<void()> done;
};

} // namespace Xal
