#pragma once

#include <string>

namespace Xal {

// Player profiles. Until profiles land the manager only remembers where they would live.
class CPlayerManager {
public:
    static constexpr int kSlots = 8;

    void SetNames(const std::string& company, const std::string& product, const std::string& publisher)
    {
        companyName = company;
        productName = product;
        publisherName = publisher;
    }
    void Load() {}
    void AfterLoad() {}
    void SaveCurrent() {}
    bool UsesCustomCursor() const { return false; }

    std::string companyName;
    std::string productName;
    std::string publisherName;
};

} // namespace Xal
