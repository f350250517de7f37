#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace content {

// Whole file as bytes; false when it cannot be read.
bool ReadTextFile(const std::string& path, std::string& text);
// Replaces the file with exactly these bytes.
bool WriteFile(const std::string& path, const std::string& bytes);

// Escapes the five XML special characters for attribute and text content.
std::string XmlEscape(std::string_view text);

// Shortest decimal form that reads back to exactly the same double.
std::string FormatFloat(double value);

// One line of a description file: "word key=value key="quoted value" ...".
// `#` starts a comment outside quotes.
struct SDirective {
    int line = 0;
    std::string word;
    std::map<std::string, std::string> args;
    std::vector<std::string> positional;

    bool Has(const std::string& key) const { return args.count(key) != 0; }
    std::string Text(const std::string& key, const std::string& fallback = "") const;
    // Number arguments: false with a message when present but not a number.
    bool Number(const std::string& key, double fallback, double& out, std::string& error) const;
};

// Splits a description into directives; false with "line N: ..." on a bad line.
bool ParseDirectives(const std::string& text, std::vector<SDirective>& out, std::string& error);

} // namespace content
