#pragma once

#include "Engine/core/Engine.h"

#include <memory>
#include <string>

namespace velkar {

// The name of the per-user lock that keeps one copy of the game running.
constexpr const char* kInstanceLockName = "XAL_VALDORS_PRESENT_GAME";
// Exit codes of the game: a normal end, a second copy that handed over, no display, no
// usable data (or an option without its value).
constexpr int kExitNormal = 1;
constexpr int kExitSecondInstance = 0;
constexpr int kExitNoDisplay = 2;
constexpr int kExitBadData = 2;

// Builds the engine on the real window layer, registers the game and reads the
// configuration (edition, pack, config), ready for Start.
std::unique_ptr<Xal::CEngine> BuildGameEngine(Xal::SEngineSetup setup = {});

// Makes the configuration open the named scene first (the tools that drive one scene).
void OverrideStartScene(Xal::CEngine& engine, const std::string& name);

} // namespace velkar
