#pragma once

#include "Game/menu/MenuWindow.h"

#include <string>
#include <vector>

namespace game {

// Every trophy of "xml/config/trophies.xml", two to a row, the earned ones bright, and the
// count of earned ones in the current mode.
class CTrophyListWindow : public CMenuWindow {
public:
    static constexpr const char* kScreen = "xml/screens/title/window_trophy_list.xml";
    static constexpr const char* kTrophies = "xml/config/trophies.xml";

    explicit CTrophyListWindow(std::string name) : CMenuWindow(std::move(name), kScreen) {}
    void OnShowStart() override;
    void DispatchEvent(Xal::Event event, Xal::CBaseObject* sender) override;

    int Earned() const { return earned; }
    int Total() const { return total; }

private:
    // Moves the row parts into three containers: backs, then pictures, then texts.
    void Regroup(Xal::CBaseObject* list);

    int earned = 0;
    int total = 0;
};

} // namespace game
