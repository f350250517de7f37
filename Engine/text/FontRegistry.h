#pragma once

#include <string>

namespace Xal {

// Bitmap fonts by name. Until fonts land, loading the font list does nothing.
class CFontRegistry {
public:
    void Load(const std::string&) {}
};

} // namespace Xal
