/*
 * Provides whole-file reading and writing, XML escaping, number formatting and a parser for
 * line-based description files. ParseDirectives cuts each line into tokens and sorts them into a
 * leading word, key=value arguments and positional ones. Values stay text until a caller asks an
 * SDirective for one, so a bad number is reported only then, with the line number kept from
 * parsing.
 */
#include "tools/content/common/Text.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>

namespace content {

bool ReadTextFile(const std::string& path, std::string& text)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // Reaching the end sets eof and fail but not bad, so only a real read error counts.
    return !in.bad();
}

bool WriteFile(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
    // Flushing brings out write errors before the result is given; a failed open also ends up
    // false here.
    return bool(out.flush());
}

std::string XmlEscape(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&apos;"; break;
        default: out += c;
        }
    }
    return out;
}

// Tries growing precision until the text parses back to the same value: 0.1 stops at once with
// "0.1", while 1.0/3 needs 16 digits. 17 digits are enough for any finite double.
std::string FormatFloat(double value)
{
    char buffer[64];
    for (int precision = 6; precision <= 17; ++precision) {
        std::snprintf(buffer, sizeof buffer, "%.*g", precision, value);
        if (std::strtod(buffer, nullptr) == value) break;
    }
    return buffer;
}

std::string SDirective::Text(const std::string& key, const std::string& fallback) const
{
    auto it = args.find(key);
    return it == args.end() ? fallback : it->second;
}

bool SDirective::Number(const std::string& key, double fallback, double& out, std::string& error) const
{
    auto it = args.find(key);
    if (it == args.end()) {
        out = fallback;
        return true;
    }
    const char* begin = it->second.c_str();
    char* end = nullptr;
    errno = 0;
    const double value = std::strtod(begin, &end);
    // Rejects an empty value, trailing text as in "12px", values out of range, and the words "inf"
    // and "nan" that strtod accepts. On failure out is left untouched.
    if (end == begin || *end != '\0' || errno != 0 || !std::isfinite(value)) {
        error = "line " + std::to_string(line) + ": " + key + "=" + it->second + " is not a number";
        return false;
    }
    out = value;
    return true;
}

bool ParseDirectives(const std::string& text, std::vector<SDirective>& out, std::string& error)
{
    std::istringstream lines(text);
    std::string raw;
    int number = 0;
    while (std::getline(lines, raw)) {
        ++number;
        SDirective d;
        d.line = number;
        std::vector<std::string> tokens;
        std::string token;
        // hasToken is kept apart from the token's text so that a pair of quotes with nothing
        // inside still counts as an empty token.
        bool inQuotes = false, hasToken = false;
        for (char c : raw) {
            if (inQuotes) {
                if (c == '"') inQuotes = false;
                else token += c;
            } else if (c == '"') {
                inQuotes = true;
                hasToken = true;
            } else if (c == '#') {
                // Ends the line even in the middle of a token, so a value containing # must be
                // quoted. The token read so far is still kept.
                break;
            } else if (c == ' ' || c == '\t' || c == '\r') {
                // A carriage return counts as a blank, so files with Windows line ends parse the
                // same.
                if (hasToken) tokens.push_back(token);
                token.clear();
                hasToken = false;
            } else {
                token += c;
                hasToken = true;
            }
        }
        if (inQuotes) {
            error = "line " + std::to_string(number) + ": unclosed quote";
            return false;
        }
        if (hasToken) tokens.push_back(token);
        if (tokens.empty()) continue;
        d.word = tokens[0];
        for (size_t i = 1; i < tokens.size(); ++i) {
            // Only the first = splits, so a=b=c gives key a and value b=c; a token that starts
            // with = is positional. Quotes are already gone here, and a repeated key keeps its
            // last value.
            const size_t eq = tokens[i].find('=');
            if (eq == std::string::npos || eq == 0) d.positional.push_back(tokens[i]);
            else d.args[tokens[i].substr(0, eq)] = tokens[i].substr(eq + 1);
        }
        out.push_back(std::move(d));
    }
    return true;
}

} // namespace content
