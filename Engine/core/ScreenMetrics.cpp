/*
 * Scales the design area to the display and maps mouse pixels back to logical coordinates centred
 * on the screen.
 */
#include "Engine/core/ScreenMetrics.h"

#include <algorithm>

namespace Xal {

void FitDisplay(SScreenMetrics& screen, const Vector& design, const Vector& physical)
{
    screen.physical = physical;
    // Height decides first: a 1024x768 design on 1920x1080 gets scale 1.40625, a scaled size of
    // 1440x1080 and an x offset of -240.
    float s = physical.y / design.y;
    screen.scale = {s, s, 0.0f};
    screen.scaledSize = {design.x * s, design.y * s, 0.0f};
    screen.visibleSize = {physical.x / s, physical.y / s, 0.0f};
    if (screen.visibleSize.y > design.y) screen.visibleSize.y = design.y;
    // On a narrow display too little width would show, so the width sets the scale instead.
    if (screen.visibleSize.x < kMinimumVisibleWidth) {
        s = physical.x / design.x;
        screen.scale = {s, s, 0.0f};
        screen.scaledSize = {design.x * s, design.y * s, 0.0f};
        screen.visibleSize = {screen.scaledSize.x / s, screen.scaledSize.y / s, 0.0f};
    }
    screen.offset = {(screen.scaledSize.x - physical.x) * 0.5f, (screen.scaledSize.y - physical.y) * 0.5f, 0.0f};
}

Vector MapMouse(const SScreenMetrics& screen, const Vector& logicalSize, float pixelX, float pixelY)
{
    // In that example pixel 960 gives 960 - 720 - 240 = 0, the centre.
    const float x = (pixelX - screen.scaledSize.x / 2 + screen.offset.x) * logicalSize.x / screen.scaledSize.x;
    float y = (pixelY - screen.scaledSize.y / 2 + screen.offset.y) * logicalSize.y / screen.scaledSize.y;
    const float half = screen.visibleSize.y / 2;
    // Only y is held within the visible band; x may go beyond it.
    y = std::clamp(y, -half, half);
    return {x, y, 0.0f};
}

} // namespace Xal
