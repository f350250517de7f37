#pragma once

#include "Game/menu/MenuWindow.h"

#include <array>

namespace game {

// Chooses the game mode of the current profile: "difficulty_1" to "difficulty_3" stand for
// modes 0 to 2; the chosen one is drawn fully opaque.
class CModeSelectorWindow : public CMenuWindow {
public:
    static constexpr const char* kScreen = "xml/screens/title/window_mode_selector.xml";
    static constexpr uint8_t kDimmedAlpha = 200;

    explicit CModeSelectorWindow(std::string name) : CMenuWindow(std::move(name), kScreen) {}
    void BuildWindow() override;
    void DispatchEvent(Xal::Event event, Xal::CBaseObject* sender) override;

private:
    void Highlight(int mode);

    std::array<Xal::CBaseObject*, 3> modeButtons{};
};

} // namespace game
