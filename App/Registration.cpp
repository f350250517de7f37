#include "App/Registration.h"

#include "Engine/core/Engine.h"
#include "Engine/core/Log.h"
#include "Game/level/scene/SceneVelkar.h"
#include "Game/menu/MenuRegistration.h"
#include "Game/minigames/aerostat/SceneAerostat.h"
#include "Game/minigames/final_fight/SceneFinalFight.h"
#include "Game/minigames/frame/MinigameRegistry.h"
#include "Game/minigames/star/SceneStar.h"
#include "Game/minigames/swap/SceneSwap.h"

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
    for (const char* scene : {"scene_editor", "scene_comics"})
        engine.scenes.RegisterScene(scene, std::make_unique<CSceneNotYetAvailable>());
    for (const char* element : {"game_decor_animals", "game_decor_boats", "game_decor_bush", "game_decor_cat",
                                "game_decor_river", "game_decor_tree"})
        engine.guiCreators.RegisterType(element, NotYetAvailable);
    RegisterMinigame("minigame_swap", [](int board) { return std::make_unique<swap::CSceneSwap>(board); });
    RegisterMinigame("minigame_star", [](int board) { return std::make_unique<star::CSceneStar>(board); });
    RegisterMinigame("minigame_spear", [](int) { return std::make_unique<aerostat::CSceneAerostat>(); });
    RegisterMinigame("minigame_final", [](int) { return std::make_unique<final_fight::CSceneFinalFight>(); });
}

} // namespace velkar
