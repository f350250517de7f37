#pragma once

#include <regex>
#include <string>

namespace testsupport {

// The playtester's one JSON line in its output.
inline std::string ReportLine(const std::string& out)
{
    std::smatch match;
    const std::regex line(R"((^|\n)(\{"level":[^\n]*\})\n)");
    return std::regex_search(out, match, line) ? match[2].str() : "";
}

} // namespace testsupport
