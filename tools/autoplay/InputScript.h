#pragma once

#include <SDL_events.h>
#include <string>
#include <vector>

namespace autoplay {

// One line of an input script: what happens at which frame. Coordinates are logical.
struct SScriptEvent {
    enum class Kind { Move, Down, Up, Key, Text, Wheel, Close };
    int frame = 0;
    Kind kind = Kind::Move;
    float x = 0.0f;
    float y = 0.0f;
    int value = 0;      // button, virtual key or wheel notches
    std::string text;   // typed text
};

// Reads "frame verb args" lines; '#' starts a comment. Bad lines are reported in errors
// with their line number and skipped.
std::vector<SScriptEvent> ParseInputScript(const std::string& source, std::vector<std::string>& errors);

// Puts the events in frame order; events of one frame keep the order of their lines.
void OrderByFrame(std::vector<SScriptEvent>& events);

// The SDL key code a virtual key number stands for (the inverse of the window layer's
// mapping), or SDLK_UNKNOWN.
SDL_Keycode SdlKeyFromVirtualKey(int virtualKey);

} // namespace autoplay
