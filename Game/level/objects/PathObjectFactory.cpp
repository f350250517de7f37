/*
 * Looks up makers by type name in one shared map and builds objects on demand.
 */
#include "Game/level/objects/PathObjectFactory.h"

namespace velkar {

CPathObjectFactory& CPathObjectFactory::Instance()
{
    static CPathObjectFactory factory;
    return factory;
}

bool CPathObjectFactory::Register(const std::string& typeName, Creator creator)
{
    // An empty creator is refused, so Create never calls an empty function.
    return creator && creators.try_emplace(typeName, std::move(creator)).second;
}

std::unique_ptr<CBasePathObject> CPathObjectFactory::Create(const std::string& typeName) const
{
    const auto it = creators.find(typeName);
    return it == creators.end() ? nullptr : it->second();
}

} // namespace velkar
