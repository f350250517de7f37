// Robert Penner's easing equations in their usual closed forms.
#include "Engine/actions/Easing.h"

#include <cmath>

namespace Xal {

namespace {

constexpr float kPi = 3.1415927f;
constexpr float kHalfPi = 1.5707964f;
constexpr float kTwoPi = 2.0f * kPi;

// t / d first, so that the end of the time gives exactly b + c.
float Linear(float t, float b, float c, float d) { return c * (t / d) + b; }

float QuadIn(float t, float b, float c, float d)
{
    t /= d;
    return c * t * t + b;
}
float QuadOut(float t, float b, float c, float d)
{
    t /= d;
    return -c * t * (t - 2.0f) + b;
}
float QuadInOut(float t, float b, float c, float d)
{
    t /= d / 2.0f;
    if (t < 1.0f) return c / 2.0f * t * t + b;
    t -= 1.0f;
    return -c / 2.0f * (t * (t - 2.0f) - 1.0f) + b;
}

float CubicIn(float t, float b, float c, float d)
{
    t /= d;
    return c * t * t * t + b;
}
float CubicOut(float t, float b, float c, float d)
{
    t = t / d - 1.0f;
    return c * (t * t * t + 1.0f) + b;
}
float CubicInOut(float t, float b, float c, float d)
{
    t /= d / 2.0f;
    if (t < 1.0f) return c / 2.0f * t * t * t + b;
    t -= 2.0f;
    return c / 2.0f * (t * t * t + 2.0f) + b;
}

// Elastic curves: period d * 0.3 and amplitude c, so the phase is a quarter period.
float ElasticIn(float t, float b, float c, float d)
{
    if (t == 0.0f) return b;
    t /= d;
    if (t == 1.0f) return b + c;
    const float p = d * 0.3f;
    const float s = p / 4.0f;
    t -= 1.0f;
    return -(c * std::pow(2.0f, 10.0f * t) * std::sin((t * d - s) * kTwoPi / p)) + b;
}
float ElasticOut(float t, float b, float c, float d)
{
    if (t == 0.0f) return b;
    t /= d;
    if (t == 1.0f) return b + c;
    const float p = d * 0.3f;
    const float s = p / 4.0f;
    return c * std::pow(2.0f, -10.0f * t) * std::sin((t * d - s) * kTwoPi / p) + c + b;
}
// The in-out elastic keeps a fixed period of 0.7 s and an amplitude of at least 1.5.
float ElasticInOut(float t, float b, float c, float d)
{
    if (t == 0.0f) return b;
    t /= d / 2.0f;
    if (t == 2.0f) return b + c;
    const float p = 0.7f;
    float a = 1.5f;
    float s = 0.0f;
    if (std::fabs(c) <= a) {
        s = p / kTwoPi * std::asin(c / a);
    } else {
        a = c;
        s = p / 4.0f;
    }
    t -= 1.0f;
    if (t < 0.0f) return -0.5f * (a * std::pow(2.0f, 10.0f * t) * std::sin((t * d - s) * kTwoPi / p)) + b;
    return a * std::pow(2.0f, -10.0f * t) * std::sin((t * d - s) * kTwoPi / p) * 0.5f + c + b;
}

float CircIn(float t, float b, float c, float d)
{
    t /= d;
    return -c * (std::sqrt(1.0f - t * t) - 1.0f) + b;
}
float CircOut(float t, float b, float c, float d)
{
    t = t / d - 1.0f;
    return c * std::sqrt(1.0f - t * t) + b;
}
float CircInOut(float t, float b, float c, float d)
{
    t /= d / 2.0f;
    if (t < 1.0f) return -c / 2.0f * (std::sqrt(1.0f - t * t) - 1.0f) + b;
    t -= 2.0f;
    return c / 2.0f * (std::sqrt(1.0f - t * t) + 1.0f) + b;
}

float SineIn(float t, float b, float c, float d) { return c - c * std::cos(t / d * kHalfPi) + b; }
float SineOut(float t, float b, float c, float d) { return c * std::sin(t / d * kHalfPi) + b; }
float SineInOut(float t, float b, float c, float d) { return -c / 2.0f * (std::cos(kPi * t / d) - 1.0f) + b; }

// Out over the first half (reaching b + c/2), in over the second.
template <EasingFunction Out, EasingFunction In>
float OutIn(float t, float b, float c, float d)
{
    if (t < d / 2.0f) return Out(t * 2.0f, b, c / 2.0f, d);
    return In(t * 2.0f - d, b + c / 2.0f, c / 2.0f, d);
}

constexpr EasingFunction kTable[kEasingCount] = {
    Linear,    QuadIn,      QuadOut,    QuadInOut,    OutIn<QuadOut, QuadIn>,
    CubicIn,   CubicOut,    CubicInOut, OutIn<CubicOut, CubicIn>,
    ElasticIn, ElasticOut,  ElasticInOut,
    Linear,    CircIn,      CircOut,    CircInOut,    OutIn<CircOut, CircIn>,
    SineIn,    SineOut,     OutIn<SineOut, SineIn>, SineInOut,
};

} // namespace

EasingFunction GetEasing(int index) { return (index >= 0 && index < kEasingCount) ? kTable[index] : kTable[0]; }

float Ease(int index, float t, float b, float c, float d)
{
    // A zero duration has no way through: the value is at its end at once.
    return d > 0.0f ? GetEasing(index)(t, b, c, d) : b + c;
}

} // namespace Xal
