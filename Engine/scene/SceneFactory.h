#pragma once

#include "Engine/scene/BaseObject.h"

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace Xal {

using SceneCreator = std::function<std::unique_ptr<CBaseObject>()>;

// Scene creators by name and the root of the scene tree: every pass of the frame and
// every input call starts at the root. Switching scenes lands with the scene manager.
class SceneFactory {
public:
    // The first registration of a name wins.
    void Register(const std::string& name, SceneCreator creator) { creators.try_emplace(name, std::move(creator)); }
    bool IsRegistered(const std::string& name) const { return creators.count(name) != 0; }
    bool SwitchTo(const std::string& name) { current = name; return IsRegistered(name); }
    const std::string& Current() const { return current; }

    CBaseObject& Root() { return *root; }
    const CBaseObject& Root() const { return *root; }
    void Update(double) { root->Update(); }
    void Draw() { root->Draw(); }
    void OnKeyDown(int key) { root->OnKeyDown(key); }
    void OnKeyUp(int key) { root->OnKeyUp(key); }
    void OnMouseMove() { root->OnMouseMove(); }
    void OnMouseDown(int button) { root->OnMouseDown(button); }
    void OnMouseUp(int button) { root->OnMouseUp(button); }
    void Reanchor() { root->Reanchor(); }
    void OnDeviceLost() { root->OnDeviceLost(); }
    void OnDeviceRestored() { root->OnDeviceRestored(); }

private:
    std::unique_ptr<CBaseObject> root = std::make_unique<CBaseObject>("Scenes");
    std::map<std::string, SceneCreator> creators;
    std::string current;
};

} // namespace Xal
