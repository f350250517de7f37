#pragma once

#include <string>

namespace velkar {

// The three ways to play; stars, trophies and animals are kept per mode.
enum EGameMode { E_GAME_MODE_NORMAL = 0, E_GAME_MODE_MULTICLICK = 1, E_GAME_MODE_RELAXED = 2 };
constexpr int kGameModes = 3;

// "normal", "multiclick", "relaxed"; any other number is "undefined mode".
std::string GameModeName(int mode);
// The number of a stored name; an unknown name is the normal mode.
int GameModeFromName(const std::string& name);

} // namespace velkar
