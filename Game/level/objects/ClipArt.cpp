/*
 * Creates a clip under its owner and fills it from an XML file, handing back the empty clip when
 * loading is not possible.
 */
#include "Game/level/objects/ClipArt.h"

#include "Engine/core/Engine.h"
#include "Engine/core/Log.h"
#include "Engine/files/ResourceManager.h"
#include "Engine/scene/Clip.h"

#include <pugixml.hpp>

namespace velkar {

Xal::CClip* AddClip(Xal::CBaseObject& owner, const std::string& file, const std::string& element)
{
    auto* clip = new Xal::CClip(element);
    owner.AddChild(clip);
    // The clip is already attached, so callers get a usable object even without an engine to load
    // files.
    if (!Xal::HasEngine()) return clip;
    Xal::CXmlDocumentHandle document(file);
    if (!document.Document()) return clip; // the loader reported the file
    const pugi::xml_node root = document.Document()->document_element();
    if (!root.child(element.c_str())) {
        Xal::Info("Error: clip file %s has no clip \"%s\"", file.c_str(), element.c_str());
        return clip;
    }
    clip->LoadFromNode(root, element);
    return clip;
}

} // namespace velkar
