#pragma once

// The game on its built data (the run folder XAL_RUN_DIR of the integration tests), with
// no window: for tests that look at the real levels, art and screens.

#include "App/Launch.h"
#include "Engine/core/null/NullOperatingSystem.h"

#include <filesystem>
#include <memory>
#include <string>

namespace fixtures {

inline bool GameDataBuilt() { return std::filesystem::exists(std::string(XAL_RUN_DIR) + "/game.pack"); }

// Made but not started, so that a caller may set the locale first.
inline std::unique_ptr<Xal::CEngine> MakeBuiltGame()
{
    Xal::SEngineSetup setup;
    setup.workingFolder = XAL_RUN_DIR;
    setup.makeOperatingSystem = [](Xal::CEngine& e) { return std::make_unique<Xal::CNullOperatingSystem>(e, 0); };
    return velkar::BuildGameEngine(std::move(setup));
}

} // namespace fixtures
