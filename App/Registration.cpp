#include "App/Registration.h"

#include "Engine/core/Engine.h"
#include "Engine/core/Log.h"
#include "Game/level/decor/DecorRegistration.h"
#include "Game/level/scene/SceneVelkar.h"
#include "Game/menu/MenuRegistration.h"

namespace velkar {

namespace {

// Stands in for a scene whose code has not landed yet: creating it makes nothing.
class CSceneNotYetAvailable final : public Xal::CAbstractSceneCreator {
public:
    std::unique_ptr<Xal::CBaseScene> Create() const override { return nullptr; }
};

} // namespace

void RegisterGame(Xal::CEngine& engine)
{
    engine.scenes.RegisterScene<CSceneVelkar>("scene_game");
    game::RegisterMenuScenes(engine);
    for (const char* scene : {"scene_editor", "scene_comics"})
        engine.scenes.RegisterScene(scene, std::make_unique<CSceneNotYetAvailable>());
    RegisterDecorTypes(engine.guiCreators);
}

} // namespace velkar
