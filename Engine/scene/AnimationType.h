#pragma once

#include <string_view>

namespace Xal {

// How frame animations and clips run.
enum AnimationType {
    ForwardOnce = 0,
    BackwardOnce = 1,
    ForwardLoop = 2,
    BackwardLoop = 3,
    PingPong = 4,
};

// One update of an animation or a clip advances at most this many frames or steps: with a
// tiny interval or a huge speed the time left over would otherwise never run out. Time
// beyond the bound is dropped.
inline constexpr int kMaxStepsPerUpdate = 256;

// Frames of one frame animation: each is an image file of its own that preloading asks for
// (the game's longest animation has 41).
inline constexpr int kMaxAnimationFrames = 10000;
// Frame numbers stay within this either way, so that a range's ends never overflow.
inline constexpr int kMaxFrameNumber = 1000000000;

// "forwardOnce" ... "pingPong"; -1 for any other name.
int ParseAnimationType(std::string_view name);

} // namespace Xal
