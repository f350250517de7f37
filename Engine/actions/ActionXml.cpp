/*
 * Converts attribute text of action elements into numbers and scene objects, logging what cannot
 * be converted.
 */
#include "Engine/actions/ActionXml.h"

#include "Engine/core/Engine.h"
#include "Engine/core/Log.h"
#include "Engine/core/XmlAttributes.h"

#include <pugixml.hpp>

namespace Xal::ActionXml {

bool Number(const pugi::xml_node& element, const char* attribute, float fallback, float& out)
{
    const pugi::xml_attribute value = element.attribute(attribute);
    // True only for a missing attribute; one present with empty text goes on to the parser.
    if (value.empty()) {
        out = fallback;
        return true;
    }
    float parsed = 0.0f;
    // On failure out keeps its old value.
    if (!Attr::ReadFloat(value.value(), parsed)) {
        Info("Error: attribute '%s' of action '%s' is not a number: '%s'", attribute, element.name(), value.value());
        return false;
    }
    out = parsed;
    return true;
}

CBaseObject* ResolveObject(const std::string& path)
{
    CBaseObject* object = HasEngine() ? GetEngine().scenes.TopMostScene() : nullptr;
    size_t from = 0;
    while (object) {
        const size_t slash = path.find('/', from);
        // For "panel/button" the first pass takes "panel"; on the last name slash is npos, so the
        // count runs to the end of the path.
        object = object->GetChild(path.substr(from, slash - from), false);
        if (slash == std::string::npos) break;
        from = slash + 1;
    }
    if (!object) Info("Error: cannot find object for action: '%s'", path.c_str());
    return object;
}

} // namespace Xal::ActionXml
