/*
 * Fills the shared question or message window and turns a button click into one answer for its
 * parent. OpenConfirm builds and attaches the window first, because SetTexts looks up children
 * that exist only once the screen is loaded. A click on a button then disables the window, reports
 * to the parent and hides it.
 */
#include "Game/menu/ConfirmWindow.h"

#include "Engine/text/LabelObject.h"

namespace game {

void CConfirmWindow::SetTexts(int mode, const std::u16string& title, const std::u16string& text)
{
    Xal::CBaseObject* background = GetChild("background", true);
    if (!background) return;
    if (auto* label = FindChild<Xal::CLabelObject>(background, "title")) label->SetText(title);
    if (auto* label = FindChild<Xal::CLabelObject>(background, "text")) label->SetText(text);
    const auto remove = [&](const char* name) {
        if (Xal::CBaseObject* button = background->GetChild(name, true)) {
            button->SetVisible(false);
            button->SetDisabled(true);
        }
    };
    // Any mode other than Question is shown as a message with only "ok".
    if (mode == Question) {
        remove("ok");
    } else {
        remove("yes");
        remove("no");
    }
}

void CConfirmWindow::DispatchEvent(Xal::Event event, Xal::CBaseObject* sender)
{
    if (event.type != Xal::Event::MouseUp || !sender || sender->IsDisabled() || IsDisabled()) return;
    const std::string& id = sender->GetId();
    const bool no = id == "no" || id == "close";
    const bool yes = id == "yes" || id == "ok";
    if (!no && !yes) return;
    // Comes before the parent is told, so that another click while the window closes fails the
    // check above and the owner gets a single answer.
    SetDisabled(true);
    if (parent) {
        if (yes) parent->DispatchEvent(Xal::Event(Xal::Event::WindowConfirmed), this);
        else parent->DispatchEvent(Xal::Event("no_confirm"), this);
    }
    Hide();
}

CConfirmWindow* OpenConfirm(Xal::CBaseObject* owner, const std::string& name, int mode, const std::string& titleKey,
                            const std::string& textKey)
{
    CConfirmWindow* window = OpenWindow<CConfirmWindow>(owner, name);
    if (window) window->SetTexts(mode, Text(titleKey), Text(textKey));
    return window;
}

} // namespace game
