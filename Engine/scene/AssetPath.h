#pragma once

#include <string>

namespace Xal {

// A data path as objects ask for it, with "%LOCALE%" replaced by the language in use.
std::string LocalizedPath(const std::string& path);

} // namespace Xal
