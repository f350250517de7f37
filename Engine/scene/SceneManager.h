#pragma once

#include "Engine/scene/BaseScene.h"
#include "Engine/scene/SceneFactory.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Xal {

// Opens scenes by registered name as children of one container, the root of the scene
// tree (every pass of the frame and every input call starts there), brings a re-opened
// scene to the front, and lets the container delete closed scenes at the next Update.
//
// A closed scene stays a child (drawn, not updated) until that Update. OpenScene never
// revives it: opening a name whose scene is closed but not yet deleted makes a fresh scene,
// so "close, then open the same name" in one frame ends with a live, newly shown scene.
class CSceneManager {
public:
    CSceneManager();
    ~CSceneManager();
    CSceneManager(const CSceneManager&) = delete;
    CSceneManager& operator=(const CSceneManager&) = delete;

    // The first registration of a name wins.
    bool RegisterScene(const std::string& name, std::unique_ptr<CAbstractSceneCreator> creator)
    {
        return factory.Register(name, std::move(creator));
    }
    template <typename T>
    bool RegisterScene(const std::string& name)
    {
        return RegisterScene(name, std::make_unique<sceneCreator<T>>());
    }
    bool IsRegistered(const std::string& name) const { return factory.IsRegistered(name); }

    // The open scene of that name brought to the front, or a new one; shown either way.
    // None for an unknown name.
    CBaseScene* OpenScene(const std::string& name);
    // Stops every tween, then closes the open scene of that name.
    void CloseScene(const std::string& name);
    // The open scene of that name; none (reported) when there is none.
    CBaseScene* GetScene(const std::string& name) const;
    // The container's update pass, then the report and resource collection for the scenes
    // it deleted. Returns the container's result.
    int Update();

    // The front-most open scene; none when no scene is open.
    CBaseScene* TopMostScene() const;
    // Names of the open scenes, oldest first.
    std::vector<std::string> OpenSceneNames() const;
    // Told about each newly created scene once it carries its name (the script layer makes
    // it the current scene of scripts).
    std::function<void(CBaseScene*)> onSceneCreated;

    // The passes of the frame over the whole tree.
    CBaseObject& Root() { return *container; }
    const CBaseObject& Root() const { return *container; }
    void Draw() { container->Draw(); }
    void OnKeyDown(int key) { container->OnKeyDown(key); }
    void OnKeyUp(int key) { container->OnKeyUp(key); }
    void OnMouseMove() { container->OnMouseMove(); }
    void OnMouseDown(int button) { container->OnMouseDown(button); }
    void OnMouseUp(int button) { container->OnMouseUp(button); }
    void Reanchor() { container->Reanchor(); }
    void OnDeviceLost() { container->OnDeviceLost(); }
    void OnDeviceRestored() { container->OnDeviceRestored(); }

    // Attaches a scene made elsewhere under name and shows it, as OpenScene does with a new one.
    CBaseScene* AddScene(const std::string& name, std::unique_ptr<CBaseScene> scene);

private:
    friend class CBaseScene;
    void OnSceneDeleted(CBaseScene* scene);
    CBaseScene* FindOpen(const std::string& name) const;

    struct SEntry {
        std::string name;
        CBaseScene* scene; // owned by the container
    };
    std::vector<SEntry> scenes;            // oldest first; closed ones until deleted
    std::vector<std::string> closedNames;  // deleted since the last report
    std::unique_ptr<CBaseObject> container;
    SceneFactory factory;
};

} // namespace Xal
