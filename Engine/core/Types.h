#pragma once

#include <cstdint>

namespace Xal {

// Position, size, scale or offset; z is carried but the engine leaves it 0.
struct Vector {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    Vector() = default;
    Vector(float x_, float y_, float z_ = 0.0f) : x(x_), y(y_), z(z_) {}

    Vector operator+(const Vector& o) const { return {x + o.x, y + o.y, z + o.z}; }
    Vector operator-(const Vector& o) const { return {x - o.x, y - o.y, z - o.z}; }
    Vector operator*(float s) const { return {x * s, y * s, z * s}; }
    bool operator==(const Vector&) const = default;
};

// Packed 0xAARRGGBB, opaque white by default.
struct Color {
    uint32_t argb = 0xFFFFFFFFu;

    Color() = default;
    explicit Color(uint32_t value) : argb(value) {}
    Color(uint8_t a, uint8_t r, uint8_t g, uint8_t b)
        : argb((uint32_t(a) << 24) | (uint32_t(r) << 16) | (uint32_t(g) << 8) | uint32_t(b)) {}

    uint8_t A() const { return uint8_t(argb >> 24); }
    uint8_t R() const { return uint8_t(argb >> 16); }
    uint8_t G() const { return uint8_t(argb >> 8); }
    uint8_t B() const { return uint8_t(argb); }
    bool operator==(const Color&) const = default;
};

// The same four channels as floats on the 0-255 scale.
struct FloatColor {
    float a = 255.0f;
    float r = 255.0f;
    float g = 255.0f;
    float b = 255.0f;

    FloatColor() = default;
    FloatColor(float a_, float r_, float g_, float b_) : a(a_), r(r_), g(g_), b(b_) {}
    explicit FloatColor(Color c) : a(c.A()), r(c.R()), g(c.G()), b(c.B()) {}
    Color ToColor() const;
};

} // namespace Xal
