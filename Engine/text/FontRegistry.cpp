/*
 * Loads the fonts named in an XML list and hands them out as shared, read-only objects. Load
 * parses each description and passes the result to Add, which replaces an earlier font of the same
 * name; holders of the old one keep it alive.
 */
#include "Engine/text/FontRegistry.h"

#include "Engine/core/Log.h"
#include "Engine/files/ResourceManager.h"

#include <pugixml.hpp>

namespace Xal {

void CFontRegistry::Load(const std::string& fontsFile)
{
    CXmlDocumentHandle list(fontsFile);
    if (!list.Document()) return; // the resource manager has said why
    for (pugi::xml_node entry : list.Document()->document_element().children("font")) {
        const std::string name = entry.attribute("name").as_string();
        const std::string descPath = entry.attribute("descPath").as_string();
        CXmlDocumentHandle description(descPath);
        if (!description.Document()) continue;
        SFont font;
        if (!ReadBmFont(description.Document()->document_element(), name, font)) continue;
        font.texturePath = entry.attribute("texturePath").as_string();
        Add(name, std::move(font));
    }
}

void CFontRegistry::Add(const std::string& name, SFont font)
{
    // Indexed here as well for fonts that did not come from ReadBmFont, and before the font
    // becomes const.
    font.IndexKernings();
    font.IndexGlyphs();
    fonts[name] = std::make_shared<const SFont>(std::move(font));
}

std::shared_ptr<const SFont> CFontRegistry::Get(const std::string& name) const
{
    // One shared empty font, so callers never get a null pointer.
    static const auto empty = std::make_shared<const SFont>();
    auto it = fonts.find(name);
    return it == fonts.end() ? empty : it->second;
}

} // namespace Xal
