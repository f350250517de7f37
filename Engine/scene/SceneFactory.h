#pragma once

#include "Engine/scene/BaseObject.h"

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace Xal {

class CBaseObject;
using SceneCreator = std::function<std::unique_ptr<CBaseObject>()>;
using ElementCreator = std::function<std::unique_ptr<CBaseObject>()>;

// Scene creators by name and the root of the scene tree. Until the scene tree lands the
// root is empty: input reaches nothing and the passes draw nothing.
class SceneFactory {
public:
    // The first registration of a name wins.
    void Register(const std::string& name, SceneCreator creator) { creators.try_emplace(name, std::move(creator)); }
    bool IsRegistered(const std::string& name) const { return creators.count(name) != 0; }
    bool SwitchTo(const std::string& name) { current = name; return IsRegistered(name); }
    const std::string& Current() const { return current; }

    void Update(double) {}
    void Draw() {}
    void OnKeyDown(int) {}
    void OnKeyUp(int) {}
    void OnMouseMove() {}
    void OnMouseDown(int) {}
    void OnMouseUp(int) {}
    void Reanchor() {}
    void OnDeviceLost() {}
    void OnDeviceRestored() {}

private:
    std::map<std::string, SceneCreator> creators;
    std::string current;
};

} // namespace Xal
