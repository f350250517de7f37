#pragma once

#include "Game/level/objects/BasePathObject.h"

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace velkar {

// Type name ("resource_id" of the road file) -> maker of that kind of road object. One per
// process; the level scene registers the catalogue of every family (PathObjectCatalogue.h)
// when the first one is made, tests and tools their own types.
class CPathObjectFactory {
public:
    using Creator = std::function<std::unique_ptr<CBasePathObject>()>;

    static CPathObjectFactory& Instance();

    // The first registration of a name wins.
    bool Register(const std::string& typeName, Creator creator);
    bool IsRegistered(const std::string& typeName) const { return creators.count(typeName) != 0; }
    // A new object of that type, or none for a name nobody registered.
    std::unique_ptr<CBasePathObject> Create(const std::string& typeName) const;

private:
    std::map<std::string, Creator> creators;
};

} // namespace velkar
