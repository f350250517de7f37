/*
 * Routes the pause menu's clicks and the answers of its confirm windows. Restart and menu clicks
 * only open a question; the scene is called once WindowConfirmed comes back with that question's
 * id. Options opens a further window, and continue just hides this one.
 */
#include "Game/level/windows/PauseWindow.h"

#include "Game/level/scene/SceneVelkar.h"
#include "Game/menu/ConfirmWindow.h"
#include "Game/menu/OptionsWindow.h"

namespace velkar {

CPauseWindow::CPauseWindow(std::string name, CSceneVelkar& scene) : CMenuWindow(std::move(name), kScreen), scene(scene) {}

void CPauseWindow::DispatchEvent(Xal::Event event, Xal::CBaseObject* sender)
{
    // After a confirmed choice, leaving drops later events, so a restart and a move to the map
    // cannot both be requested.
    if (!sender || leaving) return;
    if (event.type == Xal::Event::WindowConfirmed) OnConfirmed(sender->GetId());
    else if (event.type == Xal::Event::MouseUp && !sender->IsDisabled()) OnButton(sender->GetId());
}

void CPauseWindow::OnButton(const std::string& id)
{
    if (id == "restart") {
        game::OpenConfirm(this, "RestartConfirm", game::CConfirmWindow::Question, "common_restart_title",
                          "common_restart_description");
    } else if (id == "menu") {
        game::OpenConfirm(this, "MenuConfirm", game::CConfirmWindow::Question, "common_go_menu_title",
                          "common_go_menu_description");
    } else if (id == "options") {
        if (auto* options = game::OpenWindow<game::COptionsWindow>(this, "Options")) options->BringForward();
    } else if (id == "continue") {
        Hide();
    }
}

void CPauseWindow::OnConfirmed(const std::string& window)
{
    // These ids must match the names given to OpenConfirm in OnButton; a confirmation from another
    // window is ignored.
    if (window != "RestartConfirm" && window != "MenuConfirm") return;
    leaving = true;
    SetDisabled(true);
    if (window == "RestartConfirm") scene.RequestRestart();
    else scene.GoToMap();
    Hide();
}

} // namespace velkar
