#include "Engine/scene/TypeRegistry.h"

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
}

} // namespace Xal
