#pragma once

#include <filesystem>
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

// A whole number or decimal field of the report line; -1 when it is not there.
inline double Field(const std::string& report, const std::string& name)
{
    std::smatch match;
    const std::regex pattern("\"" + name + "\":(-?[0-9.]+)");
    return std::regex_search(report, match, pattern) ? std::stod(match[1].str()) : -1.0;
}

// The last level of the campaign, and whether a level of it is designed (has a road file).
constexpr int kLastCampaignLevel = 45;
inline bool LevelExists(int level)
{
    return std::filesystem::exists(std::filesystem::path(XAL_TEST_FIXTURES) / ".." / "data" / "xml" / "levels" /
                                   std::to_string(level) / "path.xml");
}

} // namespace testsupport
