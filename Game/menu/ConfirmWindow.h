#pragma once

#include "Game/menu/MenuWindow.h"

namespace game {

// The game's one question or message window. "yes" and "ok" confirm (event type 9 to the
// owner), "no" and "close" send the named event "no_confirm"; the owner tells its windows
// apart by name.
class CConfirmWindow : public CMenuWindow {
public:
    static constexpr const char* kScreen = "xml/screens/common/window_confirm.xml";
    enum Mode { Question = 0, Message = 1 };

    explicit CConfirmWindow(std::string name) : CMenuWindow(std::move(name), kScreen) {}
    void SetTexts(int mode, const std::u16string& title, const std::u16string& text);
    void DispatchEvent(Xal::Event event, Xal::CBaseObject* sender) override;
};

// Opens a confirm window on owner with the localised title and text of the two keys.
CConfirmWindow* OpenConfirm(Xal::CBaseObject* owner, const std::string& name, int mode, const std::string& titleKey,
                            const std::string& textKey);

} // namespace game
