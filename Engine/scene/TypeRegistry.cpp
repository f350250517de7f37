/*
 * Turns element type names into new objects through a table of creators. RegisterEngineTypes fills
 * the table, and CreateObject then looks a name up and gives the caller ownership of the fresh
 * object. A different creator for an engine name takes effect only if it is registered before
 * RegisterEngineTypes runs.
 */
#include "Engine/scene/TypeRegistry.h"

#include "Engine/scene/AnimatedObject.h"
#include "Engine/scene/AssembledObject.h"
#include "Engine/scene/ButtonObject.h"
#include "Engine/scene/CheckBoxObject.h"
#include "Engine/scene/Clip.h"
#include "Engine/scene/ContainerObject.h"
#include "Engine/scene/GraphicsObject.h"
#include "Engine/scene/InputTextObject.h"
#include "Engine/scene/ListObject.h"
#include "Engine/scene/ParticleObject.h"
#include "Engine/scene/SliderObject.h"
#include "Engine/scene/WindowObject.h"
#include "Engine/text/LabelObject.h"
#include "Engine/video/VideoObject.h"

namespace Xal {

bool CTypeRegistry::RegisterType(const std::string& name, ElementCreator creator)
{
    // For a name already present, try_emplace changes nothing and second is false.
    return creators.try_emplace(name, std::move(creator)).second;
}

std::unique_ptr<CBaseObject> CTypeRegistry::CreateObject(const std::string& name) const
{
    auto it = creators.find(name);
    // An empty creator counts as an unknown name, since calling an empty std::function would
    // throw.
    if (it == creators.end() || !it->second) return nullptr;
    return it->second();
}

void RegisterEngineTypes(CTypeRegistry& registry)
{
    // Each type listed here must be constructible from a name alone. The results are ignored, so a
    // name that is already taken passes silently.
    registry.RegisterType<CBaseObject>("base");
    registry.RegisterType<CContainerObject>("container");
    registry.RegisterType<CGraphicsObject>("image");
    registry.RegisterType<CAnimatedObject>("animated");
    registry.RegisterType<CClip>("clip");
    registry.RegisterType<CParticleObject>("particle");
    registry.RegisterType<CVideoObject>("video");
    registry.RegisterType<CAssembledObject>("assembled");
    registry.RegisterType<CButtonObject>("button");
    registry.RegisterType<CCheckBoxObject>("checkbox");
    registry.RegisterType<CSliderObject>("slider");
    registry.RegisterType<CListObject>("list");
    registry.RegisterType<CInputTextObject>("input_text");
    registry.RegisterType<CWindowObject>("window");
    registry.RegisterType<CLabelObject>("label");
}

} // namespace Xal
