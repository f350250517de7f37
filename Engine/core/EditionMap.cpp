/*
 * Picks an edition from a selector file and loads that edition's table of path redirects. Resolve
 * then swaps a listed path for its real one and returns others unchanged.
 */
#include "Engine/core/EditionMap.h"

#include "Engine/core/Config.h"
#include "Engine/files/ResourceManager.h"

#include <pugixml.hpp>

namespace Xal {

void CEditionMap::Load(const std::string& selectorFile, const std::string& editionsFolder)
{
    CConfig selector;
    selector.Load(selectorFile);
    // GetString writes nothing when the id is missing, so clearing first lets the default apply.
    edition.clear();
    selector.GetString("edition", edition);
    if (edition.empty()) edition = kDefaultEdition;
    folder = editionsFolder;

    CXmlDocumentHandle map(folder + "/" + edition + "/resources_map.xml");
    if (!map.Document()) return;
    for (pugi::xml_node resource : map.Document()->document_element().children("resource"))
        redirects[resource.attribute("path").as_string()] = resource.attribute("real_path").as_string();
}

std::string CEditionMap::Resolve(const std::string& path) const
{
    auto it = redirects.find(path);
    // The lookup happens once: a redirect's target is not itself redirected.
    return it == redirects.end() ? path : it->second;
}

} // namespace Xal
