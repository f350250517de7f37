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

// The frame of the playtester's first click on what the log names; -1 when there is none.
inline int FirstClickOn(const std::string& out, const std::string& what)
{
    std::smatch match;
    const std::regex pattern("frame ([0-9]+): click on " + what);
    return std::regex_search(out, match, pattern) ? std::stoi(match[1].str()) : -1;
}

} // namespace testsupport
