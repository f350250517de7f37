/*
 * Appends JSON text straight to one string, with no tree behind it, so calls must come in document
 * order. A value, key or opening bracket first passes through Separator, which writes the comma
 * and the name. A stack holds one flag per open level, telling whether that level already has an
 * item; Begin calls push and End calls pop, so they must pair up.
 */
#include "Engine/core/JsonWriter.h"

#include <cmath>
#include <cstdio>

namespace Xal {

void CJsonWriter::Separator(std::string_view key)
{
    // Key has already written the comma and the name, so the value after it adds neither.
    if (pendingKey) {
        pendingKey = false;
        return;
    }
    if (needsComma.back()) text += ',';
    needsComma.back() = true;
    if (!key.empty()) {
        Quoted(key);
        text += ':';
    }
}

CJsonWriter& CJsonWriter::Key(std::string_view key)
{
    Separator(key);
    pendingKey = true;
    return *this;
}

void CJsonWriter::Quoted(std::string_view value)
{
    text += '"';
    // Read as unsigned, UTF-8 bytes from 0x80 up stay above 0x20 and pass through unchanged; as
    // negative chars they would be escaped.
    for (unsigned char c : value) {
        switch (c) {
        case '"': text += "\\\""; break;
        case '\\': text += "\\\\"; break;
        case '\n': text += "\\n"; break;
        case '\r': text += "\\r"; break;
        case '\t': text += "\\t"; break;
        default:
            if (c < 0x20) {
                char escaped[8];
                std::snprintf(escaped, sizeof(escaped), "\\u%04x", c);
                text += escaped;
            } else {
                text += static_cast<char>(c);
            }
        }
    }
    text += '"';
}

CJsonWriter& CJsonWriter::BeginObject(std::string_view key)
{
    Separator(key);
    text += '{';
    needsComma.push_back(false);
    return *this;
}

CJsonWriter& CJsonWriter::EndObject()
{
    needsComma.pop_back();
    text += '}';
    return *this;
}

CJsonWriter& CJsonWriter::BeginArray(std::string_view key)
{
    Separator(key);
    text += '[';
    needsComma.push_back(false);
    return *this;
}

CJsonWriter& CJsonWriter::EndArray()
{
    needsComma.pop_back();
    text += ']';
    return *this;
}

CJsonWriter& CJsonWriter::Value(std::string_view key, std::string_view value)
{
    Separator(key);
    Quoted(value);
    return *this;
}

CJsonWriter& CJsonWriter::Value(std::string_view key, double number)
{
    Separator(key);
    // JSON has no spelling for infinity or NaN.
    if (!std::isfinite(number)) {
        text += "null";
        return *this;
    }
    char buffer[32];
    std::snprintf(buffer, sizeof(buffer), "%.9g", number);
    text += buffer;
    return *this;
}

CJsonWriter& CJsonWriter::Value(std::string_view key, bool flag)
{
    Separator(key);
    text += flag ? "true" : "false";
    return *this;
}

} // namespace Xal
