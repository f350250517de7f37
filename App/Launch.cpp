#include "App/Launch.h"

#include "App/Registration.h"
#include "Engine/core/sdl/SdlOperatingSystem.h"
#include "Game/level/common/LevelParts.h"
#include "Game/level/windows/LevelWindows.h"
#include "Game/menu/SaveFailureNotice.h"
#include "Game/menu/SavedProfiles.h"
#include "Game/meta/LevelProfile.h"
#include "Game/meta/VelkarPlayer.h"

#include <pugixml.hpp>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace velkar {

std::unique_ptr<Xal::CEngine> BuildGameEngine(Xal::SEngineSetup setup)
{
#if defined(__GLIBC__)
    // Decoded images of one to four megabytes come and go (image pixels are freed once
    // uploaded). glibc's sliding threshold would soon serve them from the heap, where the
    // freed ones stay resident; a fixed threshold maps them and gives them back.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
    if (!setup.makeOperatingSystem)
        setup.makeOperatingSystem = [](Xal::CEngine& engine) { return std::make_unique<Xal::COperatingSystem>(engine); };
    auto engine = std::make_unique<Xal::CEngine>(std::move(setup));
    RegisterGame(*engine);
    engine->Configure();
    // The profiles are the game's class; their star lists need the configured level count.
    int levelsCount = CVelkarPlayer::kDefaultLevelsCount;
    engine->config.GetInt("levels_count", levelsCount);
    CreatePlayers(engine->players, levelsCount);
    game::InstallSaveFailureNotice(engine->players);
    // The menus, the map and the levels play with the saved profiles of the running engine.
    game::SetProfiles(std::make_unique<game::CSavedProfiles>());
    LevelParts().profile = std::make_unique<CPlayerLevelProfile>();
    InstallLevelWindows();
    return engine;
}

void OverrideStartScene(Xal::CEngine& engine, const std::string& name)
{
    pugi::xml_document document;
    pugi::xml_node entry = document.append_child("config").append_child("element");
    entry.append_attribute("id") = "start_scene";
    entry.append_attribute("type") = "string";
    entry.append_attribute("value") = name.c_str();
    engine.config.LoadFromNode(document.document_element());
}

} // namespace velkar
