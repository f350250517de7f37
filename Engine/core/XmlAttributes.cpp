/*
 * Turns XML attribute text into typed values. The node readers look an attribute up by name,
 * return the fallback when it is absent and otherwise convert its text. The converters that take a
 * raw pointer treat null as empty text. Colours are first split into four integers, which the
 * packed form then narrows to bytes.
 */
#include "Engine/core/XmlAttributes.h"

#include "Engine/core/Config.h"
#include "Engine/core/Log.h"

#include <climits>
#include <cmath>
#include <pugixml.hpp>
#include <sstream>
#include <vector>

namespace Xal::Attr {

bool IsTrue(const char* value)
{
    switch (value ? value[0] : '\0') {
    case '1': case 't': case 'T': case 'y': case 'Y': return true;
    default: return false;
    }
}

float ToFloat(const char* value) { return ParseLeadingFloat(value ? value : ""); }
int ToInt(const char* value) { return ParseLeadingInt(value ? value : ""); }
bool ReadFloat(const char* value, float& out) { return ReadLeadingFloat(value ? value : "", out); }

int TruncateToInt(double value)
{
    // NaN has to go first: it fails both range comparisons below and would reach the cast.
    if (std::isnan(value)) return 0;
    if (value <= double(INT_MIN)) return INT_MIN;
    if (value >= double(INT_MAX)) return INT_MAX;
    return int(value);
}

bool Has(const pugi::xml_node& node, const char* name) { return !node.attribute(name).empty(); }

bool Bool(const pugi::xml_node& node, const char* name, bool fallback)
{
    const pugi::xml_attribute attribute = node.attribute(name);
    // The fallback covers a missing attribute, not an empty one: a present but empty value reads
    // as false.
    return attribute.empty() ? fallback : IsTrue(attribute.value());
}

float Float(const pugi::xml_node& node, const char* name, float fallback)
{
    const pugi::xml_attribute attribute = node.attribute(name);
    return attribute.empty() ? fallback : ToFloat(attribute.value());
}

int Int(const pugi::xml_node& node, const char* name, int fallback)
{
    const pugi::xml_attribute attribute = node.attribute(name);
    return attribute.empty() ? fallback : ToInt(attribute.value());
}

std::string String(const pugi::xml_node& node, const char* name, const std::string& fallback)
{
    const pugi::xml_attribute attribute = node.attribute(name);
    return attribute.empty() ? fallback : attribute.value();
}

bool ParseColorChannels(const std::string& value, std::array<int, 4>& out)
{
    std::vector<std::string> parts;
    std::string part;
    std::istringstream words(value);
    // Repeated spaces produce empty parts, which are dropped. Tabs do not separate, so four
    // numbers joined by tabs count as one part.
    while (std::getline(words, part, ' '))
        if (!part.empty()) parts.push_back(part);
    if (parts.size() != 4) {
        Info("Error: color must contain 4 elements! - %s", value.c_str());
        return false;
    }
    for (size_t i = 0; i < 4; ++i) out[i] = ToInt(parts[i].c_str());
    return true;
}

bool ParseColor(const std::string& value, Color& out)
{
    std::array<int, 4> channels{};
    if (!ParseColorChannels(value, channels)) return false;
    // Keeps the low byte without clamping: 300 becomes 44 and -1 becomes 255.
    const auto byte = [&](size_t i) { return static_cast<uint8_t>(channels[i]); };
    out = Color(byte(0), byte(1), byte(2), byte(3));
    return true;
}

} // namespace Xal::Attr
