#include "Game/level/windows/LevelWindows.h"

#include "Game/level/scene/SceneVelkar.h"
#include "Game/level/windows/Announcement.h"
#include "Game/level/windows/NewBoosterWindow.h"
#include "Game/level/windows/NewTrophyWindow.h"
#include "Game/level/windows/PauseWindow.h"
#include "Game/level/windows/WinWindow.h"
#include "Game/meta/VelkarPlayer.h"
#include "Game/meta/craft/CraftWindow.h"
#include "Game/meta/dialogs/GameDialog.h"
#include "Game/meta/comics/Comics.h"

namespace velkar {

namespace {

template <typename T>
void OpenOnce(CSceneVelkar& scene, const char* name)
{
    // A window still on its way in (attached later this frame) counts as open too.
    if (IsOpenWindow(scene.GetChild(name, false))) return;
    auto window = std::make_unique<T>(name, scene);
    window->BuildWindow();
    window->Show();
    scene.AddChild(std::move(window));
}

} // namespace

void CLevelWindows::ShowWinWindow(CSceneVelkar& scene)
{
    // A level is won once: a second report (even after the window closed) opens nothing.
    if (scene.GetChild(CWinWindow::kName, false)) return;
    OpenOnce<CWinWindow>(scene, CWinWindow::kName);
}

void CLevelWindows::OpenPauseMenu(CSceneVelkar& scene) { OpenOnce<CPauseWindow>(scene, CPauseWindow::kName); }

void CLevelWindows::ShowNewBooster(CSceneVelkar&, const std::string& name) { velkar::ShowNewBooster(name); }

void CLevelWindows::OpenCraftWindow(CSceneVelkar& scene) { OpenOnce<CCraftWindow>(scene, CCraftWindow::kName); }

void CLevelWindows::OpenCharacterPage(CSceneVelkar& scene)
{
    OpenOnce<CCraftWindow>(scene, CCraftWindow::kName);
    if (auto* window = dynamic_cast<CCraftWindow*>(scene.GetChild(CCraftWindow::kName, false))) window->SetPage(CCraftWindow::kCharacterPage);
}

void CLevelWindows::ShowNewCraft(CSceneVelkar& scene, int profession)
{
    OpenOnce<CCraftWindow>(scene, CCraftWindow::kName);
    if (auto* window = dynamic_cast<CCraftWindow*>(scene.GetChild(CCraftWindow::kName, false))) {
        window->BringForward();
        window->ShowProfession(profession, false);
        window->PlayAppear(profession);
    }
}

bool CLevelWindows::IsDialogRunning(const CSceneVelkar& scene) const
{
    const auto* dialog = dynamic_cast<const CGameDialog*>(scene.GetChild("GameDialog", false));
    return dialog && dialog->IsRunning();
}

void CLevelWindows::PlayCutscene(CSceneVelkar& scene, const std::string& file, std::function<void()> atEnd)
{
    // The film takes every click, so the level waits under it: its clock would otherwise
    // spend the player's time. The scene outlives the cut scene, which is its child.
    const bool holds = !scene.IsPaused();
    if (holds) scene.SetPaused(true);
    PlayCutScene(scene, file, [&scene, holds] {
        if (holds) scene.SetPaused(false);
    }, std::move(atEnd));
}

void InstallLevelWindows()
{
    LevelParts().windows = std::make_unique<CLevelWindows>();
    CVelkarPlayer::showNewTrophyWindow = ShowNewTrophyWindow;
}

} // namespace velkar
