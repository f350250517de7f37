#pragma once

#include "Game/menu/MenuWindow.h"

namespace game {

// Fullscreen, custom cursor, voices and the music and sound volumes of the current
// profile; changes apply at once and are saved when the window closes.
class COptionsWindow : public CMenuWindow {
public:
    static constexpr const char* kScreen = "xml/screens/common/window_options.xml";

    explicit COptionsWindow(std::string name) : CMenuWindow(std::move(name), kScreen) {}
    void OnShowStart() override;
    void OnHideStart() override;
    void DispatchEvent(Xal::Event event, Xal::CBaseObject* sender) override;
};

// Who made the game; closes on "close".
class CCreditsWindow : public CMenuWindow {
public:
    static constexpr const char* kScreen = "xml/screens/common/window_credits.xml";

    explicit CCreditsWindow(std::string name) : CMenuWindow(std::move(name), kScreen) {}
    void DispatchEvent(Xal::Event event, Xal::CBaseObject* sender) override;
};

// Sets the music group, or the sounds and ambience groups, to a volume 0..1.
void ApplyMusicVolume(float value);
void ApplySoundVolume(float value);

} // namespace game
