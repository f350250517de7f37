#pragma once

#include <string>
#include <utility>
#include <vector>

namespace testsupport {

// A string table of one language ("en") as the spreadsheet XML the localisation reads; each
// row is key, empty note, text (an empty text makes an empty cell).
inline std::string StringTable(const std::vector<std::pair<std::string, std::string>>& rows)
{
    const auto cell = [](const std::string& text) { return "<Cell><Data>" + text + "</Data></Cell>"; };
    std::string xml = "<Workbook><Worksheet><Table><Row/><Row>" + cell("") + cell("") + cell("en") + "</Row>";
    for (const auto& [key, text] : rows) xml += "<Row>" + cell(key) + cell("") + cell(text) + "</Row>";
    return xml + "</Table></Worksheet></Workbook>";
}

} // namespace testsupport
