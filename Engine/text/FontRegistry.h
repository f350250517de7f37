#pragma once

#include "Engine/text/BmFont.h"

#include <map>
#include <memory>
#include <string>

namespace Xal {

// The bitmap fonts of the font list ("xml/fonts.xml"), by name.
class CFontRegistry {
public:
    // Reads every "font" entry (name, descPath, texturePath) of the list; a font whose
    // description is missing or broken is reported and left out.
    void Load(const std::string& fontsFile);
    // Adds or replaces one font (tests and tools).
    void Add(const std::string& name, SFont font);
    // The font of that name; an empty font (no glyphs) for an unknown name.
    std::shared_ptr<const SFont> Get(const std::string& name) const;
    size_t Count() const { return fonts.size(); }

private:
    std::map<std::string, std::shared_ptr<const SFont>> fonts;
};

} // namespace Xal
