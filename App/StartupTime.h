#pragma once

#include "Engine/core/Engine.h"

namespace velkar {

// "--startup-time": the game starts as usual, draws the first frame of its start scene,
// prints how long that took after the process started and after main began, and ends.
// The boot clock, in seconds: main reads it first thing.
double BootSeconds();
// Seconds since the process was made (the kernel's start time, 10 ms steps).
double SecondsSinceProcessStart();
// One frame of the started engine (its events, update, draw and present), then the
// report on standard output: "startup: first frame after 0.312 s (process), 0.290 s (main)".
void ReportFirstFrame(Xal::CEngine& engine, double mainSeconds);

} // namespace velkar
