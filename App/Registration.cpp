#include "App/Registration.h"

#include "Engine/core/Engine.h"
#include "Engine/core/Log.h"
#include "Game/level/scene/SceneVelkar.h"
#include "Game/menu/MenuRegistration.h"
#include "Game/meta/comics/Comics.h"

namespace velkar {

namespace {

// Stands in for a scene or element whose code has not landed yet: creating it makes nothing.
std::unique_ptr<Xal::CBaseObject> NotYetAvailable() { return nullptr; }
class CSceneNotYetAvailable final : public Xal::CAbstractSceneCreator {
public:
    std::unique_ptr<Xal::CBaseScene> Create() const override { return nullptr; }
};

} // namespace

void RegisterGame(Xal::CEngine& engine)
{
    engine.scenes.RegisterScene<CSceneVelkar>("scene_game");
    game::RegisterMenuScenes(engine);
    InstallComics(engine);
    for (const char* scene : {"scene_editor"})
        engine.scenes.RegisterScene(scene, std::make_unique<CSceneNotYetAvailable>());
    for (const char* element : {"game_decor_animals", "game_decor_boats", "game_decor_bush", "game_decor_cat",
                                "game_decor_river", "game_decor_tree"})
        engine.guiCreators.RegisterType(element, NotYetAvailable);
}

} // namespace velkar
