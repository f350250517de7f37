#pragma once

#include <map>
#include <string>

namespace Xal {

// Chooses the edition and redirects resource paths for it. Every path-based load asks
// Resolve first.
class CEditionMap {
public:
    static constexpr const char* kDefaultEdition = "desktop_paid";

    void Load(const std::string& selectorFile, const std::string& editionsFolder);
    std::string Resolve(const std::string& path) const;

    const std::string& GetEdition() const { return edition; }
    const std::string& GetFolder() const { return folder; }
    const std::map<std::string, std::string>& GetRedirects() const { return redirects; }

private:
    std::map<std::string, std::string> redirects;
    std::string edition = kDefaultEdition;
    std::string folder = "xml/editions";
};

} // namespace Xal
