/*
 * Turns game mode numbers into the names that profile files store and back, both ways through one
 * table indexed by mode.
 */
#include "Game/meta/GameMode.h"

namespace velkar {

namespace {
const char* const kNames[kGameModes] = {"normal", "multiclick", "relaxed"};
} // namespace

std::string GameModeName(int mode) { return mode >= 0 && mode < kGameModes ? kNames[mode] : "undefined mode"; }

int GameModeFromName(const std::string& name)
{
    for (int mode = 0; mode < kGameModes; ++mode)
        if (name == kNames[mode]) return mode;
    return E_GAME_MODE_NORMAL;
}

} // namespace velkar
