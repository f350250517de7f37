#pragma once

#include <string>

namespace Xal {
class CBaseObject;
}

namespace game {

// Scene names of the game's flow.
inline constexpr const char* kSceneSplash = "scene_splash";
inline constexpr const char* kScenePreloader = "scene_preloader";
inline constexpr const char* kSceneTitle = "scene_title";
inline constexpr const char* kSceneMap = "scene_map";
inline constexpr const char* kSceneGame = "scene_game";

// Closes the scene named from and opens the scene named to (nothing opens for an unknown
// or empty name, which is reported).
void SwitchScene(const std::string& from, const std::string& to);
// The configuration string under key, or fallback when the key is missing or empty.
std::string ConfiguredScene(const std::string& key, const std::string& fallback);
// The first "%s" of a template replaced by value.
std::u16string FillTemplate(std::u16string text, const std::u16string& value, const std::u16string& marker = u"%s");
// Plays a sound if one is registered under that name.
void PlaySound(const std::string& name);
// Stops whatever tune plays and starts this one: each screen has its own music.
void PlayMusic(const std::string& name);

} // namespace game
