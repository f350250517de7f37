/*
 * Connects cut scenes to the rest of the game: PlayCutScene builds one and hands it to a parent,
 * and InstallComics makes the title scene use it for the start comic.
 */
#include "Game/meta/comics/Comics.h"

#include "Engine/core/Engine.h"
#include "Game/menu/SceneTitle.h"
#include "Game/meta/comics/CutScene.h"
#include "Game/meta/comics/SceneComics.h"

namespace velkar {

CCutScene* PlayCutScene(Xal::CBaseObject& parent, const std::string& file, std::function<void()> finish,
                        std::function<void()> callback, const std::string& name)
{
    auto scene = std::make_unique<CCutScene>(name);
    CCutScene* made = scene.get();
    made->LoadCutScene(file);
    made->SetFinishAction(std::move(finish));
    made->SetScriptCallback(std::move(callback));
    made->SetLayer(CCutScene::kTopLayer);
    // Attaching comes last because it starts the scene: OnAttached needs the loaded container, and
    // an unplayable film goes straight to its end, where the finishing actions must already be
    // set.
    parent.AddChild(std::move(scene));
    return made;
}

void InstallComics(Xal::CEngine& engine)
{
    engine.scenes.RegisterScene<CSceneComics>(CSceneComics::kName);
    // The title scene names its cut scene "test".
    CSceneTitle::SetComicsStarter(
        [](CSceneTitle& title, std::function<void()> done) { PlayCutScene(title, kStartComics, std::move(done), {}, "test"); });
}

} // namespace velkar
