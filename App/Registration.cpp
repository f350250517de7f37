/*
 * Binds names to the scene classes and element types of the game, so that they can be created by
 * name. BuildGameEngine calls it on a new engine before Configure. Scenes and element types go
 * into that engine, while minigames are registered without reference to it.
 */
#include "App/Registration.h"

#include "Engine/core/Engine.h"
#include "Engine/core/Log.h"
#include "Game/editor/SceneEditor.h"
#include "Game/level/decor/DecorRegistration.h"
#include "Game/level/scene/SceneVelkar.h"
#include "Game/menu/MenuRegistration.h"
#include "Game/minigames/differences/SceneDifferences.h"
#include "Game/minigames/aerostat/SceneAerostat.h"
#include "Game/minigames/final_fight/SceneFinalFight.h"
#include "Game/minigames/frame/MinigameRegistry.h"
#include "Game/minigames/ship/SceneShip.h"
#include "Game/minigames/star/SceneStar.h"
#include "Game/minigames/swap/SceneSwap.h"
#include "Game/meta/comics/Comics.h"

namespace velkar {

void RegisterGame(Xal::CEngine& engine)
{
    engine.scenes.RegisterScene<CSceneVelkar>("scene_game");
    engine.scenes.RegisterScene<CSceneEditor>("scene_editor");
    game::RegisterMenuScenes(engine);
    InstallComics(engine);
    RegisterDecorTypes(engine.guiCreators);
    // Each factory builds a new scene when called; these three pass the board number on to it.
    RegisterMinigame("minigame_swap", [](int board) { return std::make_unique<swap::CSceneSwap>(board); });
    RegisterMinigame("minigame_star", [](int board) { return std::make_unique<star::CSceneStar>(board); });
    RegisterMinigame("minigame_differences", [](int board) { return std::make_unique<differences::CSceneDifferences>(board); });
    // The remaining scenes are built without a board, but their factories still accept the number
    // to fit the same registry.
    RegisterMinigame("minigame_ship", [](int) { return std::make_unique<ship::CSceneShip>(); });
    // The name differs from the class: "minigame_spear" opens the aerostat scene.
    RegisterMinigame("minigame_spear", [](int) { return std::make_unique<aerostat::CSceneAerostat>(); });
    RegisterMinigame("minigame_final", [](int) { return std::make_unique<final_fight::CSceneFinalFight>(); });
}

} // namespace velkar
