#pragma once

#include "Engine/core/Types.h"

#include <string>

namespace Xal {

// How the 1024 x 768 design area sits in the window.
struct SScreenMetrics {
    Vector physical;     // window client size in pixels (desktop size in fullscreen)
    Vector scale;        // pixels per logical unit
    Vector scaledSize;   // design size in pixels
    Vector visibleSize;  // logical size of what the window shows
    Vector offset;       // (scaledSize - physical) / 2
    Vector desktop;      // desktop size in pixels, read once
    std::string resourcesFolder;
    std::string locale;
};

// Below this visible width the fit switches from height to width (a fixed constant, not
// the design width).
constexpr float kMinimumVisibleWidth = 1024.0f;

// Fits the design area into a window of physical pixels. Wide windows keep the full
// design height and show extra width; narrow ones keep the design width with bands.
void FitDisplay(SScreenMetrics& screen, const Vector& designSize, const Vector& physical);

// Window pixel -> logical coordinates (origin at the centre, y down); y is clamped to the
// visible band, x is not.
Vector MapMouse(const SScreenMetrics& screen, const Vector& logicalSize, float pixelX, float pixelY);

} // namespace Xal
