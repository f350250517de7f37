// The value types as scripts see them: Vector, FloatColor and Color. Results of these
// types reach scripts as copies the handle owns.
#include "Engine/core/Types.h"
#include "Engine/core/XmlAttributes.h"
#include "Engine/script/Arguments.h"
#include "Engine/script/EngineScriptInterface.h"
#include "Engine/script/ScriptClass.h"

#include <cmath>

namespace Xal {

namespace {

// Truncated toward zero, low byte kept: 300 gives 44 and -1 gives 255.
uint8_t LowByte(double value) { return static_cast<uint8_t>(Script::NumberToInt64(value)); }

float VectorLength(const Vector& v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }
float VectorDot(const Vector& v, const Vector& other) { return v.x * other.x + v.y * other.y + v.z * other.z; }
// Scales the script's own vector in place to length 1. z counts towards the length, so a non-zero
// z also shrinks x and y: (3, 4, 0) has length 5 and becomes (0.6, 0.8, 0).
void VectorNormalize(Vector& v)
{
    const float length = VectorLength(v);
    // A zero vector stays as it is; dividing by its length would turn the components into NaN.
    if (length == 0.0f) return;
    v.x /= length;
    v.y /= length;
    v.z /= length;
}

// Colour text keeps the defaults when it does not hold four numbers.
FloatColor* FloatColorFromText(const std::string& text)
{
    auto* color = new FloatColor();
    std::array<int, 4> channels{};
    // The parsed integers become floats without being cut to a byte, so "300 0 0 0" keeps an alpha
    // of 300.
    if (Attr::ParseColorChannels(text, channels)) *color = FloatColor(channels[0], channels[1], channels[2], channels[3]);
    return color;
}
// Unpacking through Color leaves each channel within 0-255: 0x80FF0000 gives a 128, r 255, g 0 and
// b 0.
FloatColor* FloatColorFromPacked(uint32_t packed) { return new FloatColor(Color(packed)); }
void FloatColorSet(FloatColor& c, float a, float r, float g, float b) { c = FloatColor(a, r, g, b); }
// Channels truncated as integers, combined as script numbers: channels far outside 0-255
// would overflow a 64-bit sum.
double FloatColorPacked(const FloatColor& c)
{
    const auto channel = [](float v) { return double(Script::NumberToInt64(v)); };
    // Each multiplication by 256 moves the channels so far up one byte: 255, 255, 0, 0 gives
    // 4294901760, which is 0xFFFF0000. Nothing is masked, so a channel above 255 carries into the
    // one before it.
    return ((channel(c.a) * 256.0 + channel(c.r)) * 256.0 + channel(c.g)) * 256.0 + channel(c.b);
}

Color* ColorFromText(const std::string& text)
{
    auto* color = new Color();
    // The result can be ignored because ParseColor leaves its output untouched on failure, so bad
    // text yields opaque white.
    Attr::ParseColor(text, *color);
    return color;
}
Color* ColorFromChannels(double a, double r, double g, double b)
{
    // Out-of-range channels wrap here, while FloatColor::ToColor clamps them: 300 becomes 44 here
    // and 255 there.
    return new Color(LowByte(a), LowByte(r), LowByte(g), LowByte(b));
}
Color* ColorFromPacked(uint32_t packed) { return new Color(packed); }
void ColorSet(Color& c, double a, double r, double g, double b) { c = Color(LowByte(a), LowByte(r), LowByte(g), LowByte(b)); }
uint32_t ColorPacked(const Color& c) { return c.argb; }

// The byte of channel shift (24 alpha, 16 red, 8 green, 0 blue).
template <int Shift>
double ColorChannel(const Color& c)
{
    return double((c.argb >> Shift) & 0xFFu);
}
template <int Shift>
void SetColorChannel(Color& c, double value)
{
    // Clears one byte and fills it, leaving the other three alone. With Shift 16, a value of 300
    // is stored as 0x2C, so 0xFFFFFFFF becomes 0xFF2CFFFF.
    c.argb = (c.argb & ~(0xFFu << Shift)) | (uint32_t(LowByte(value)) << Shift);
}

// Bound as Normalize on the colour classes, so scripts can call it there and the colour stays
// unchanged.
void FloatColorNoEffect(const FloatColor&) {}
void ColorNoEffect(const Color&) {}

} // namespace

void RegisterValueTypesScript(lua_State* L)
{
    Script::CScriptClass<Vector>(L, "Vector")
        .Constructor<>()
        .Constructor<float, float>()
        .Constructor<float, float, float>()
        .Method("Normalize", &VectorNormalize)
        .Method("DotProduct", &VectorDot)
        .Method("GetLength", &VectorLength)
        .Property("x", &Vector::x)
        .Property("y", &Vector::y)
        .Property("z", &Vector::z)
        .Equality();

    // No Equality here, unlike the other two classes: FloatColor defines no operator==. The
    // channels are plain fields, so a script can store values outside 0-255.
    Script::CScriptClass<FloatColor>(L, "FloatColor")
        .Constructor<>()
        .Constructor(&FloatColorFromText)
        .Constructor<float, float, float, float>()
        .Constructor(&FloatColorFromPacked)
        .Method("SetColor", &FloatColorSet)
        .Method("Normalize", &FloatColorNoEffect)
        .Method("GetPackedColor", &FloatColorPacked)
        .Property("a", &FloatColor::a)
        .Property("r", &FloatColor::r)
        .Property("g", &FloatColor::g)
        .Property("b", &FloatColor::b);

    // The channels share one packed integer, so they are reached through getters and setters whose
    // template argument is the bit position of the byte.
    Script::CScriptClass<Color>(L, "Color")
        .Constructor<>()
        .Constructor(&ColorFromText)
        .Constructor(&ColorFromChannels)
        .Constructor(&ColorFromPacked)
        .Method("SetColor", &ColorSet)
        .Method("Normalize", &ColorNoEffect)
        .Method("GetPackedColor", &ColorPacked)
        .Method("GetA", &ColorChannel<24>)
        .Method("GetR", &ColorChannel<16>)
        .Method("GetG", &ColorChannel<8>)
        .Method("GetB", &ColorChannel<0>)
        .Method("SetA", &SetColorChannel<24>)
        .Method("SetR", &SetColorChannel<16>)
        .Method("SetG", &SetColorChannel<8>)
        .Method("SetB", &SetColorChannel<0>)
        .Equality();
}

} // namespace Xal
