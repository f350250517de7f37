#pragma once

namespace Xal {

// An easing maps the elapsed time t of a duration d to a value that starts at b and changes
// by c over the duration.
using EasingFunction = float (*)(float t, float b, float c, float d);

// The easing table shared by actions, clips and tweens, by index:
//  0 linear, 1-4 quadratic in/out/in-out/out-in, 5-8 cubic in/out/in-out/out-in,
//  9-11 elastic in/out/in-out, 12 linear, 13-16 circular in/out/in-out/out-in,
//  17 sine in, 18 sine out, 19 sine out-in, 20 sine in-out.
// An index outside 0-20 gives linear. The functions expect d > 0.
constexpr int kEasingCount = 21;
EasingFunction GetEasing(int index);

// The eased value of index at time t; a duration of 0 or less gives the end value b + c.
float Ease(int index, float t, float b, float c, float d);

} // namespace Xal
