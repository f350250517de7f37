/*
 * Supplies the arithmetic for the map scene's scrolling: the limits of the map's x, the speed
 * after a drag, its slowing and the starting x for a level. No state is kept here; the caller
 * holds x and velocity.
 */
#include "Game/map/MapScrolling.h"

#include <algorithm>
#include <cmath>

namespace game::mapscroll {

// A map narrower than the window yields 0, so the lower bound handed to std::clamp never exceeds
// its upper bound of 0.
float MinX(float mapWidth) { return std::min(0.0f, kVisibleWidth - mapWidth); }

float Clamp(float x, float mapWidth) { return std::clamp(x, MinX(mapWidth), 0.0f); }

// Dragging 100 units in 0.5 s gives 100 / 0.5 * 0.15 = 30 units per second; the sign follows the
// drag.
float FlickVelocity(float distance, float seconds)
{
    if (std::fabs(distance) <= kFlickDistance || !(seconds > 0.0f)) return 0.0f;
    return distance / seconds * kFlickFactor;
}

float Decay(float velocity, float dt)
{
    const float step = kDecay * dt;
    if (velocity > 0.0f) return std::max(0.0f, velocity - step);
    return std::min(0.0f, velocity + step);
}

float EdgeVelocity(float mouseX, float velocity)
{
    if (mouseX < -kEdge) return kEdgeSpeed;
    if (mouseX > kEdge) return -kEdgeSpeed;
    return velocity;
}

float ScrollForLevel(int level, float markerX)
{
    if (level > kLastLevelOfFirstHalf) return -kVisibleWidth;
    if (level != 1) return std::min(0.0f, kLevelMargin - markerX);
    return 0.0f;
}

} // namespace game::mapscroll
