#include "Engine/scene/SceneManager.h"

#include "Engine/core/Engine.h"
#include "Engine/core/Log.h"
#include "Engine/scene/ContainerObject.h"

#include <algorithm>
#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace Xal {

CSceneManager::CSceneManager() : container(std::make_unique<CContainerObject>("ScenesContainer")) {}

CSceneManager::~CSceneManager()
{
    // The container deletes the scenes after this body; they must not report back.
    for (SEntry& entry : scenes) entry.scene->manager = nullptr;
}

// Searches newest first and skips destroyed scenes, since a closed scene and its replacement can
// share a name for a while.
CBaseScene* CSceneManager::FindOpen(const std::string& name) const
{
    for (auto it = scenes.rbegin(); it != scenes.rend(); ++it)
        if (it->name == name && !it->scene->IsDestroyed()) return it->scene;
    return nullptr;
}

CBaseScene* CSceneManager::OpenScene(const std::string& name)
{
    if (CBaseScene* open = FindOpen(name)) {
        open->BringForward();
        const auto alive = open->LifeSignal().Watch();
        open->OnShow();
        return *alive ? open : nullptr;
    }
    std::unique_ptr<CBaseScene> scene = factory.Create(name);
    if (!scene) {
        container->AddChild(nullptr); // reports the missing scene
        return nullptr;
    }
    return AddScene(name, std::move(scene));
}

CBaseScene* CSceneManager::AddScene(const std::string& name, std::unique_ptr<CBaseScene> scene)
{
    if (!scene) return nullptr;
    CBaseScene* added = scene.get();
    added->manager = this;
    scenes.push_back({name, added});
    container->AddChild(std::move(scene));
    // During OnShow the scene still has its creation name. Its script may remove it (and
    // delete it) right there: then there is no scene to hand back.
    const auto alive = added->LifeSignal().Watch();
    added->OnShow();
    if (!*alive) {
        Info("Scene %s was removed while it opened", name.c_str());
        return nullptr;
    }
    added->SetId(name);
    if (onSceneCreated) onSceneCreated(added);
    return added;
}

void CSceneManager::CloseScene(const std::string& name)
{
    // Comes before the lookup, so tweens stop even when no such scene is open.
    if (HasEngine()) GetEngine().tweens.Clear();
    CBaseScene* scene = FindOpen(name);
    if (!scene) return;
    scene->OnClose();
    scene->MarkClosed();
}

CBaseScene* CSceneManager::GetScene(const std::string& name) const
{
    CBaseScene* scene = FindOpen(name);
    if (!scene) Info("Scene not found! %s", name.c_str());
    return scene;
}

int CSceneManager::Update()
{
    const int result = container->Update();
    if (!closedNames.empty()) {
        for (const std::string& name : closedNames) Info("Scene destroyed %s", name.c_str());
        closedNames.clear();
        if (HasEngine()) GetEngine().resources->Collect();
#ifdef __GLIBC__
        // A closed scene leaves much freed heap behind (a level's objects, decoded pictures);
        // hand it back, or the allocator keeps growing its arenas from scene to scene.
        malloc_trim(0);
#endif
    }
    return result;
}

void CSceneManager::OnSceneDeleted(CBaseScene* scene)
{
    // Matched by pointer, as two entries may carry the same name.
    const auto it = std::find_if(scenes.begin(), scenes.end(), [scene](const SEntry& e) { return e.scene == scene; });
    if (it == scenes.end()) return;
    closedNames.push_back(it->name);
    scenes.erase(it);
}

CBaseScene* CSceneManager::TopMostScene() const
{
    // Children are walked from last to first; testing before the decrement ends the loop at once
    // when there are none, although the index is unsigned.
    for (size_t i = container->ChildCount(); i-- > 0;) {
        auto* scene = dynamic_cast<CBaseScene*>(container->ChildAt(i));
        if (scene && !scene->IsDestroyed()) return scene;
    }
    // Scenes opened during an update pass wait outside the child list until the next one.
    for (auto it = scenes.rbegin(); it != scenes.rend(); ++it)
        if (!it->scene->IsDestroyed()) return it->scene;
    return nullptr;
}

std::vector<std::string> CSceneManager::OpenSceneNames() const
{
    std::vector<std::string> names;
    for (const SEntry& entry : scenes)
        if (!entry.scene->IsDestroyed()) names.push_back(entry.name);
    return names;
}

} // namespace Xal
