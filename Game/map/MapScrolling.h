#pragma once

namespace game {

// The numbers of the world map's horizontal scrolling, in virtual units and seconds.
namespace mapscroll {

constexpr float kVisibleWidth = 1024.0f;
// Beyond this distance from the screen centre the mouse scrolls the map.
constexpr float kEdge = 490.0f;
constexpr float kEdgeSpeed = 250.0f;
// A flick slows down by this much per second.
constexpr float kDecay = 360.0f;
// Shorter drags are clicks, not flicks.
constexpr float kFlickDistance = 5.0f;
constexpr float kFlickFactor = 3.0f * 0.05f;
// Levels above this one are on the second half of the map.
constexpr int kLastLevelOfFirstHalf = 24;
constexpr float kLevelMargin = 70.0f;

// The lowest map x: the map's right edge at the screen's right edge.
float MinX(float mapWidth);
float Clamp(float x, float mapWidth);
// Speed after a drag of distance units that took seconds; 0 for a short drag.
float FlickVelocity(float distance, float seconds);
// The speed one frame later.
float Decay(float velocity, float dt);
// Speed the mouse at the screen edge asks for, or the current one elsewhere.
float EdgeVelocity(float mouseX, float velocity);
// The map x that shows a level: markerX is the marker put at the margin (the marker of the
// level before it, when there is one).
float ScrollForLevel(int level, float markerX);

} // namespace mapscroll
} // namespace game
