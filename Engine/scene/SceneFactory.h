#pragma once

#include "Engine/scene/BaseScene.h"

#include <map>
#include <memory>
#include <string>

namespace Xal {

class CAbstractSceneCreator {
public:
    virtual ~CAbstractSceneCreator() = default;
    // A new scene, or none when the scene cannot be made.
    virtual std::unique_ptr<CBaseScene> Create() const = 0;
};

template <typename T>
class sceneCreator final : public CAbstractSceneCreator {
public:
    std::unique_ptr<CBaseScene> Create() const override { return std::make_unique<T>("_unnamed scene"); }
};

// Scene name -> creator; owns the creators. The first registration of a name wins.
class SceneFactory {
public:
    bool Register(const std::string& name, std::unique_ptr<CAbstractSceneCreator> creator)
    {
        return creator && creators.try_emplace(name, std::move(creator)).second;
    }
    bool IsRegistered(const std::string& name) const { return creators.count(name) != 0; }
    std::unique_ptr<CBaseScene> Create(const std::string& name) const
    {
        const auto it = creators.find(name);
        return it == creators.end() ? nullptr : it->second->Create();
    }

private:
    std::map<std::string, std::unique_ptr<CAbstractSceneCreator>> creators;
};

} // namespace Xal
