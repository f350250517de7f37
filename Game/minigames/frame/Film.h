#pragma once

#include "Engine/video/VideoObject.h"

#include <functional>
#include <string>

namespace velkar {

// A film of a minigame whose end the puzzle waits for. The end is reported once a start,
// by an update, when the film's length has played: runs that draw only some frames still
// see it. A film that cannot be read says so and a short fade stands in for it, so a
// puzzle waiting for its end still goes on.
class CFilm : public Xal::CVideoObject {
public:
    static constexpr float kStandInSeconds = 0.4f;

    explicit CFilm(std::string name) : CVideoObject(std::move(name)) {}

    // Opens the film stopped and hidden.
    void OpenFilm(const std::string& path, bool loop, bool opaque);
    // Shows it and plays it from the start; onEnd (may be empty) runs once at its end.
    void Start(std::function<void()> onEnd = {});
    // Stops and hides it; a pending end is forgotten.
    void Halt();
    // The film's length, or the stand-in's.
    float Length() const;
    bool IsStandIn() const { return !GetClip(); }

    int Update() override;

private:
    std::function<void()> onEnd;
    float played = 0.0f; // seconds since the start
    bool looped = false;
    bool running = false;
};

} // namespace velkar
