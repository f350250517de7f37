/*
 * Helpers shared by the menu scenes for changing scenes, reading scene names, filling templates
 * and playing sounds; without an engine they do nothing or return the fallback.
 */
#include "Game/menu/SceneFlow.h"

#include "Engine/core/Engine.h"
#include "Engine/core/Log.h"

namespace game {

void SwitchScene(const std::string& from, const std::string& to)
{
    if (!Xal::HasEngine()) return;
    Xal::CSceneManager& scenes = Xal::GetEngine().scenes;
    // The old scene is closed before the new name is checked, so it closes even when nothing
    // opens.
    scenes.CloseScene(from);
    if (to.empty() || !scenes.IsRegistered(to)) {
        Xal::Info("No scene named '%s' to open after %s", to.c_str(), from.c_str());
        return;
    }
    scenes.OpenScene(to);
}

std::string ConfiguredScene(const std::string& key, const std::string& fallback)
{
    std::string name;
    if (Xal::HasEngine()) Xal::GetEngine().config.GetString(key, name);
    return name.empty() ? fallback : name;
}

std::u16string FillTemplate(std::u16string text, const std::u16string& value, const std::u16string& marker)
{
    // Only the first marker is replaced: "%s%" with "45" gives "45%".
    const size_t at = text.find(marker);
    if (at != std::u16string::npos) text.replace(at, marker.size(), value);
    return text;
}

void PlaySound(const std::string& name)
{
    if (Xal::HasEngine()) Xal::GetEngine().sound.Play(name);
}

void PlayMusic(const std::string& name)
{
    if (!Xal::HasEngine()) return;
    // Stopped first so that two tunes do not overlap.
    Xal::GetEngine().sound.StopGroup("music");
    Xal::GetEngine().sound.Play(name);
}

} // namespace game
