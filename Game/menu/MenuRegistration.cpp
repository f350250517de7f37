/*
 * Ties scene names to their classes and gives the engine a creator for the type name
 * "map_level_marker". CSceneMap::OnShow accepts only children of that creator's class as markers,
 * so without it the map would have no usable levels.
 */
#include "Game/menu/MenuRegistration.h"

#include "Engine/core/Engine.h"
#include "Game/map/MapLevelMarker.h"
#include "Game/map/SceneMap.h"
#include "Game/menu/SceneFlow.h"
#include "Game/menu/ScenePreloader.h"
#include "Game/menu/SceneSplash.h"
#include "Game/menu/SceneTitle.h"

namespace game {

void RegisterMenuScenes(Xal::CEngine& engine)
{
    engine.scenes.RegisterScene<CSceneSplash>(kSceneSplash);
    engine.scenes.RegisterScene<CScenePreloader>(kScenePreloader);
    engine.scenes.RegisterScene<velkar::CSceneTitle>(kSceneTitle);
    engine.scenes.RegisterScene<CSceneMap>(kSceneMap);
    engine.guiCreators.RegisterType("map_level_marker", [] { return std::make_unique<CMapLevelMarker>(); });
}

} // namespace game
