/*
 * Fills a booster announcement from the booster's id and opens it over the current scene. A
 * "close" click hides the window, and OnHidden then passes "show_character" to the parent. With no
 * current scene, the booster is logged and no window is made.
 */
#include "Game/level/windows/NewBoosterWindow.h"

#include "Engine/core/Log.h"
#include "Game/level/scene/SceneVelkar.h"
#include "Game/level/windows/Announcement.h"

namespace velkar {

void CNewBoosterWindow::Fill(const std::string& id)
{
    // For example, id "hat" gives the picture "images/level_boosters/hat_big.png" and the text key
    // "booster_hat_name".
    FillAnnouncement(*this, {"images/level_boosters/" + id + "_big.png", "boosterNameLabel", "booster_" + id + "_name",
                             "boosterDescriptionLabel", "booster_" + id + "_description"});
}

void CNewBoosterWindow::DispatchEvent(Xal::Event event, Xal::CBaseObject* sender)
{
    if (event.type == Xal::Event::MouseUp && sender && !sender->IsDisabled() && sender->GetId() == "close") Hide();
}

void CNewBoosterWindow::OnHidden()
{
    // The character page, where the new booster can be worn, takes over.
    if (parent) parent->DispatchEvent(Xal::Event("show_character"), this);
}

void ShowNewBooster(const std::string& id)
{
    CSceneVelkar* scene = CSceneVelkar::Current();
    if (!scene) {
        Xal::Info("Booster %s received with no level open; not announced", id.c_str());
        return;
    }
    auto window = std::make_unique<CNewBoosterWindow>(CNewBoosterWindow::kName);
    window->BuildWindow();
    // FillAnnouncement skips missing children, so the window has to be built before it is filled.
    window->Fill(id);
    window->Show();
    scene->AddChild(std::move(window));
}

} // namespace velkar
