#include "Engine/scene/TypeRegistry.h"

#include "Engine/scene/AnimatedObject.h"
#include "Engine/scene/Clip.h"
#include "Engine/scene/GraphicsObject.h"
#include "Engine/scene/ParticleObject.h"
#include "Engine/video/VideoObject.h"

namespace Xal {

bool CTypeRegistry::RegisterType(const std::string& name, ElementCreator creator)
{
    return creators.try_emplace(name, std::move(creator)).second;
}

std::unique_ptr<CBaseObject> CTypeRegistry::CreateObject(const std::string& name) const
{
    auto it = creators.find(name);
    if (it == creators.end() || !it->second) return nullptr;
    return it->second();
}

void RegisterEngineTypes(CTypeRegistry& registry)
{
    registry.RegisterType<CBaseObject>("base");
    registry.RegisterType<CGraphicsObject>("image");
    registry.RegisterType<CAnimatedObject>("animated");
    registry.RegisterType<CClip>("clip");
    registry.RegisterType<CParticleObject>("particle");
    registry.RegisterType<CVideoObject>("video");
}

} // namespace Xal
