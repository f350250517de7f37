#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Xal {

// A small streaming JSON writer for state dumps. Commas and nesting are tracked here so
// writers only say what they mean.
class CJsonWriter {
public:
    CJsonWriter& BeginObject(std::string_view key = {});
    CJsonWriter& EndObject();
    CJsonWriter& BeginArray(std::string_view key = {});
    CJsonWriter& EndArray();
    CJsonWriter& Value(std::string_view key, std::string_view text);
    CJsonWriter& Value(std::string_view key, const char* text) { return Value(key, std::string_view(text)); }
    CJsonWriter& Value(std::string_view key, double number);
    CJsonWriter& Value(std::string_view key, int number) { return Value(key, double(number)); }
    CJsonWriter& Value(std::string_view key, bool flag);

    // Starts a keyed member whose value the next call writes.
    CJsonWriter& Key(std::string_view key);
    const std::string& Text() const { return text; }

private:
    void Separator(std::string_view key);
    void Quoted(std::string_view value);

    std::string text;
    std::vector<bool> needsComma{false};
    bool pendingKey = false;
};

} // namespace Xal
