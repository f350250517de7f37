/*
 * Shows the three mode buttons, marks the profile's mode and stores a new choice on a click.
 * BuildWindow can find the buttons only after the base class has loaded the screen. Choosing a
 * mode leaves the window open; "close" hides it.
 */
#include "Game/menu/ModeSelectorWindow.h"

#include "Game/menu/ProfileAccess.h"

#include <cstdlib>

namespace game {

void CModeSelectorWindow::BuildWindow()
{
    CMenuWindow::BuildWindow();
    for (size_t i = 0; i < modeButtons.size(); ++i) modeButtons[i] = GetChild("difficulty_" + std::to_string(i + 1), true);
    Highlight(Profiles().Mode());
}

void CModeSelectorWindow::Highlight(int mode)
{
    for (size_t i = 0; i < modeButtons.size(); ++i)
        if (modeButtons[i]) modeButtons[i]->SetColor(Xal::Color(int(i) == mode ? 255 : kDimmedAlpha, 255, 255, 255), true);
}

void CModeSelectorWindow::DispatchEvent(Xal::Event event, Xal::CBaseObject* sender)
{
    if (event.type != Xal::Event::MouseUp || !sender || sender->IsDisabled()) return;
    const std::string& id = sender->GetId();
    if (id == "close") {
        Hide();
        return;
    }
    if (id.rfind("difficulty_", 0) != 0) return;
    // The prefix is 11 characters long, so "difficulty_3" leaves "3" and gives mode 2. A name
    // without a number there gives -1 and is dropped.
    const int mode = std::atoi(id.c_str() + 11) - 1;
    if (mode < 0 || mode > 2) return;
    Highlight(mode);
    Profiles().SetMode(mode);
}

} // namespace game
