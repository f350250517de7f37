#pragma once

#include "Engine/core/Types.h"

#include <array>
#include <string>

namespace pugi {
class xml_node;
}

namespace Xal {

// The one set of rules for attribute values in screen and data files.
namespace Attr {

// True when the value starts with 1, t, T, y or Y.
bool IsTrue(const char* value);
// Leading decimal number; "12px" reads 12, text that is no number reads 0.
float ToFloat(const char* value);
int ToInt(const char* value);
// The same number rule, false when the value holds no number at all ("nan", "inf", "x").
bool ReadFloat(const char* value, float& out);
// A float from data as an int: truncated toward zero, held within the int range, and 0 for
// NaN (a plain cast of such values is undefined).
int TruncateToInt(double value);

bool Has(const pugi::xml_node& node, const char* name);
bool Bool(const pugi::xml_node& node, const char* name, bool fallback = false);
float Float(const pugi::xml_node& node, const char* name, float fallback = 0.0f);
int Int(const pugi::xml_node& node, const char* name, int fallback = 0);
std::string String(const pugi::xml_node& node, const char* name, const std::string& fallback = {});

// "alpha red green blue"; anything but four parts reports the value and gives false.
bool ParseColor(const std::string& value, Color& out);
// The same rule giving the four numbers as written (alpha, red, green, blue), for colour
// types that keep more than a byte per channel.
bool ParseColorChannels(const std::string& value, std::array<int, 4>& out);

} // namespace Attr
} // namespace Xal
