#pragma once

#include "Engine/scene/BaseObject.h"

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace Xal {

using ElementCreator = std::function<std::unique_ptr<CBaseObject>()>;

// Screen-element type name -> creator. The first registration of a name wins.
class CTypeRegistry {
public:
    bool RegisterType(const std::string& name, ElementCreator creator);
    template <typename T>
    bool RegisterType(const std::string& name)
    {
        return RegisterType(name, [] { return std::make_unique<T>("UnnamedObject"); });
    }
    std::unique_ptr<CBaseObject> CreateObject(const std::string& name) const;
    bool IsRegistered(const std::string& name) const { return creators.count(name) != 0; }

private:
    std::map<std::string, ElementCreator> creators;
};

// Registers the engine's own element types.
void RegisterEngineTypes(CTypeRegistry& registry);

} // namespace Xal
