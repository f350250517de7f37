#pragma once

#include "Engine/scene/BaseObject.h"

namespace Xal {

class CSceneManager;

// One screen of the program (splash, title, map, level...), a child of the scene manager's
// container. Derived scenes build their content in OnShow.
class CBaseScene : public CBaseObject {
public:
    explicit CBaseScene(std::string name = "_unnamed scene") : CBaseObject(std::move(name)) {}
    ~CBaseScene() override;

    // Events that bubble up to a scene stop here.
    void DispatchEvent(Event, CBaseObject*) override {}

    // Each time the scene is opened or re-opened.
    virtual void OnShow() {}
    // When the scene is closed, before it is marked destroyed.
    virtual void OnClose() {}

private:
    friend class CSceneManager;
    // Marks the scene for the container's next sweep without deleting it, wherever the
    // container holds it (a scene opened during an update pass waits among the pending
    // children and has no parent yet).
    void MarkClosed() { destroyed = true; }
    // The manager that lists the scene; told when the scene is deleted.
    CSceneManager* manager = nullptr;
};

} // namespace Xal
