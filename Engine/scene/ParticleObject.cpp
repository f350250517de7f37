/*
 * Turns a particle description into an emitter kept as a child of the scene object, then passes
 * play, burst and stop requests on to it. Init does the building, called directly or through
 * LoadAttributes, and keeps a plain pointer to the child. Until Init has run, the three playback
 * calls do nothing.
 */
#include "Engine/scene/ParticleObject.h"

#include "Engine/core/Engine.h"
#include "Engine/core/XmlAttributes.h"
#include "Engine/scene/Emmiter.h"

#include <pugixml.hpp>

namespace Xal {

CParticleObject::CParticleObject(std::string objectName) : CBaseObject(std::move(objectName)) {}

void CParticleObject::LoadAttributes(const pugi::xml_node& element)
{
    Init(Attr::String(element, "path"), Attr::Bool(element, "play_from_start"), Attr::Float(element, "opaque"));
}

void CParticleObject::Init(const std::string& descriptionPath, bool play, float seconds)
{
    path = descriptionPath;
    pugi::xml_node root;
    std::unique_ptr<CXmlDocumentHandle> document;
    if (HasEngine()) {
        document = std::make_unique<CXmlDocumentHandle>(path);
        if (document->Document()) root = document->Document()->document_element();
    }
    // A second Init replaces the emitter of the first (deleted by our next update pass).
    if (emitter) emitter->Destroy();
    // Without an engine or a readable document, root is a null node; an emitter is still made,
    // with an empty id and texture name.
    auto made = std::make_unique<CEmmiter>(root.attribute("id").as_string());
    made->CreatePool(root.attribute("texture").as_string(), Attr::Int(root, "count"));
    ReadEmitterParameters(root, *made);
    // The nodes live inside the document, so it is released only after the last read from root.
    document.reset();
    if (play) {
        made->emissionTime = seconds;
        made->stopped = false;
    }
    emitter = made.get();
    AddChild(std::move(made));
}

void CParticleObject::Play(float seconds)
{
    if (!emitter) return;
    emitter->stopped = false;
    emitter->emissionTime = seconds;
}

void CParticleObject::Shoot(int n)
{
    if (emitter) emitter->Emit(n);
}

void CParticleObject::Stop()
{
    if (emitter) emitter->stopped = true;
}

} // namespace Xal
