#pragma once

#include "Game/menu/MenuWindow.h"

namespace velkar {

// Announces a booster just received. Once closed it asks the level scene, with the named
// event "show_character", to show the character page where boosters are worn.
class CNewBoosterWindow : public game::CMenuWindow {
public:
    static constexpr const char* kName = "New Booster Window";
    static constexpr const char* kScreen = "xml/screens/velkar/window_new_booster.xml";

    explicit CNewBoosterWindow(std::string name) : CMenuWindow(std::move(name), kScreen) {}
    void Fill(const std::string& id);
    void DispatchEvent(Xal::Event event, Xal::CBaseObject* sender) override;
    void OnHidden() override;
};

// Opens the new-booster window for a booster over the level being played.
void ShowNewBooster(const std::string& id);

} // namespace velkar
