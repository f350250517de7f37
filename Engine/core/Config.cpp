/*
 * Reads typed settings from XML into one map per type and turns their text into numbers. Load
 * empties the maps, opens the document and hands its root to LoadFromNode, which parses each value
 * by its declared type; the getters then only look up. The number parsers keep no state and can be
 * used alone.
 */
#include "Engine/core/Config.h"

#include "Engine/files/ResourceManager.h"

#include <cfloat>
#include <charconv>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <pugixml.hpp>

namespace Xal {

// Trailing text is ignored and text without digits gives 0: "12px" reads 12. Too large values stop
// at the limit, so "3000000000" gives 2147483647; strtoll itself saturates, so even longer numbers
// clamp correctly.
int32_t ParseLeadingInt(const char* text)
{
    const long long value = std::strtoll(text, nullptr, 10);
    if (value > INT32_MAX) return INT32_MAX;
    if (value < INT32_MIN) return INT32_MIN;
    return static_cast<int32_t>(value);
}

bool ReadLeadingFloat(const char* text, float& out)
{
    // Decimal notation only: digits with an optional sign, point and exponent. The C
    // library would also take hexadecimal, "nan" and "inf", which no data file means.
    out = 0.0f;
    const char* p = text;
    while (*p == ' ' || (*p >= '\t' && *p <= '\r')) ++p;
    // The sign is taken by hand because from_chars does not accept a leading plus.
    const bool negative = *p == '-';
    if (*p == '-' || *p == '+') ++p;
    const char* start = p;
    const auto digits = [&p] {
        const char* from = p;
        while (*p >= '0' && *p <= '9') ++p;
        return p != from;
    };
    bool any = digits();
    if (*p == '.') {
        ++p;
        // digits() must come first, or the short circuit would leave the fraction of "1.5" unread.
        // "5." and ".5" pass, a lone "." does not.
        any = digits() || any;
    }
    if (!any) return false;
    bool tinyExponent = false;
    if (*p == 'e' || *p == 'E') {
        const char* mark = p++;
        tinyExponent = *p == '-';
        if (*p == '-' || *p == '+') ++p;
        if (!digits()) {
            p = mark; // "12e" reads 12
            tinyExponent = false;
        }
    }
    float value = 0.0f;
    const auto [end, error] = std::from_chars(start, p, value);
    (void)end;
    // from_chars reports overflow and underflow alike, so the exponent's sign decides: "1e60"
    // becomes FLT_MAX, "1e-60" becomes 0.
    if (error == std::errc::result_out_of_range) value = tinyExponent ? 0.0f : FLT_MAX;
    out = negative ? -value : value;
    return true;
}

float ParseLeadingFloat(const char* text)
{
    float value = 0.0f;
    ReadLeadingFloat(text, value);
    return value;
}

bool CConfig::Load(const std::string& filePath)
{
    Clear();
    path = filePath;
    CXmlDocumentHandle document(filePath);
    if (document.Document()) LoadFromNode(document.Document()->document_element());
    return true;
}

void CConfig::LoadFromNode(const pugi::xml_node& root)
{
    // A repeated id of the same type overwrites the earlier value, and an unknown or absent type
    // skips the entry. Only the exact text "true" makes a bool true.
    for (pugi::xml_node element : root.children("element")) {
        const std::string id = element.attribute("id").as_string();
        const char* type = element.attribute("type").as_string();
        const char* value = element.attribute("value").as_string();
        if (std::strcmp(type, "int") == 0) ints[id] = ParseLeadingInt(value);
        else if (std::strcmp(type, "float") == 0) floats[id] = ParseLeadingFloat(value);
        else if (std::strcmp(type, "bool") == 0) bools[id] = std::strcmp(value, "true") == 0;
        else if (std::strcmp(type, "string") == 0) strings[id] = value;
    }
}

void CConfig::Clear()
{
    ints.clear();
    floats.clear();
    bools.clear();
    strings.clear();
}

namespace {
// A missing key leaves out untouched, so the caller's initial value serves as the default.
template <typename T>
void Lookup(const std::map<std::string, T>& values, const std::string& key, T& out)
{
    if (auto it = values.find(key); it != values.end()) out = it->second;
}
} // namespace

void CConfig::GetInt(const std::string& key, int32_t& out) const { Lookup(ints, key, out); }
void CConfig::GetFloat(const std::string& key, float& out) const { Lookup(floats, key, out); }
void CConfig::GetBool(const std::string& key, bool& out) const { Lookup(bools, key, out); }
void CConfig::GetString(const std::string& key, std::string& out) const { Lookup(strings, key, out); }

} // namespace Xal
