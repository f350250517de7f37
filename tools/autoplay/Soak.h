#pragma once

// --soak MINUTES with --play-levels A-B: plays the sequence A-B, comes back to the map,
// clicks level A's marker there and plays the sequence again, until the minutes (wall
// time) are over and two loops at least are played; every step is mouse input. At each visit to the map it prints one JSON
// line: resident memory, textures and sounds held, and the frame time p99 of the loop.

#include "tools/autoplay/PlaySequence.h"

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace Xal {
class CEngine;
}

namespace autoplay {

class CSoak {
public:
    // Frames between two clicks on the map marker (the first may only choose the level).
    static constexpr int kClickFrames = 40;
    // Clicks on the marker before the soak gives up: the level did not start.
    static constexpr int kMaxClicks = 6;

    CSoak(int first, int last, double minutes);

    // The input of this frame; lines finished meanwhile go to reports.
    std::vector<SScriptEvent> EventsFor(Xal::CEngine& engine, int frame, std::vector<std::string>& reports);
    // The time of one frame's update and draw, for the loop's p99.
    void AddFrameTime(double milliseconds) { frameMs.push_back(milliseconds); }
    bool IsDone() const { return state == State::Done; }
    // True when every loop was won and the counts at every map visit were the same.
    bool Succeeded() const { return failure.empty() && loops > 0; }
    // {"soak":{...}}: loops, memory growth after the first loop, counts stable, failure.
    std::string Report() const;

private:
    enum class State { Sequence, Clicking, WaitLevel, Done };

    void VisitMap(Xal::CEngine& engine, std::vector<std::string>& reports);

    int first;
    int last;
    std::chrono::steady_clock::time_point end;
    std::chrono::steady_clock::time_point started;
    State state = State::Sequence;
    std::unique_ptr<CPlaySequence> sequence;
    std::vector<double> frameMs;
    int loops = 0;
    int clicks = 0;
    int waited = 0;
    int clickStep = 0;
    double firstLoopRssMib = 0.0;
    double lastRssMib = 0.0;
    size_t textures = 0;
    size_t sounds = 0;
    size_t sourcesPlaying = 0;
    std::string failure;
};

} // namespace autoplay
