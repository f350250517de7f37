#pragma once

#include "Game/menu/MenuWindow.h"

namespace game {

// The list of up to eight players: choose, add, rename and delete.
class CPlayersWindow : public CMenuWindow {
public:
    static constexpr const char* kScreen = "xml/screens/title/window_players.xml";
    static constexpr uint8_t kDimmedAlpha = 100;

    explicit CPlayersWindow(std::string name) : CMenuWindow(std::move(name), kScreen) {}
    void OnShowStart() override { Refresh(); }
    void DispatchEvent(Xal::Event event, Xal::CBaseObject* sender) override;

    void Refresh();
    // Makes the slot current and applies its sound and screen settings.
    void Select(int slot);
};

// Asks for a player's name: a new player, or the current one's new name in edit mode.
class CAddPlayerWindow : public CMenuWindow {
public:
    static constexpr const char* kScreen = "xml/screens/title/window_add_player.xml";

    explicit CAddPlayerWindow(std::string name, std::string eventAfterClose = {})
        : CMenuWindow(std::move(name), kScreen), afterCloseEvent(std::move(eventAfterClose))
    {
    }
    void BuildWindow() override;
    void OnShowStart() override;
    void OnHidden() override;
    void DispatchEvent(Xal::Event event, Xal::CBaseObject* sender) override;
    int OnKeyUp(int key) override;

    void SetEditMode();
    bool IsEditMode() const { return editMode; }
    bool IsCreated() const { return created; }

private:
    void Create();

    std::u16string initialText;
    bool editMode = false;
    bool created = false;
    std::string afterCloseEvent;
};

} // namespace game
