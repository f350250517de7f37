#pragma once

#include <string>

namespace Xal {

// Texts by key. Until the string table lands every key reads as empty text.
class CLocalization {
public:
    void Load(const std::string&) {}
    std::u16string GetText(const std::string&) const { return {}; }
};

} // namespace Xal
