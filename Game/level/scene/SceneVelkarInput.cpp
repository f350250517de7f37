// The level scene's input rules: clicks blocked by scripts, the pause window on return,
// cheat keys, and the restart after a draw pass.
#include "Engine/core/Engine.h"
#include "Engine/files/ResourceManager.h"
#include "Game/level/common/LevelParts.h"
#include "Game/level/objects/ResourceCount.h"
#include "Game/level/orders/GameResourcesManager.h"
#include "Game/level/scene/SceneVelkar.h"
#include "Game/level/workers/Worker.h"

namespace velkar {

namespace {

// What the "M" cheat key adds to each resource.
constexpr int kCheatResources = 500;

} // namespace

namespace {

// Used while clicks are blocked: a visible pause menu still gets the button, through the member
// function passed in. Otherwise the press is reported as handled and goes no further.
int MouseOnlyToPauseMenu(Xal::CBaseObject& scene, int (Xal::CBaseObject::*call)(int), int button)
{
    Xal::CBaseObject* menu = scene.GetChild("PauseMenu", false);
    if (menu && menu->IsVisible()) return (menu->*call)(button);
    return Xal::InputResult::Handled;
}

} // namespace

int CSceneVelkar::OnMouseMove()
{
    // The same rule as for buttons, written out because OnMouseMove takes no argument and does not
    // fit the helper's pointer type.
    if (!clicksBlocked) return CBaseScene::OnMouseMove();
    Xal::CBaseObject* menu = GetChild("PauseMenu", false);
    return menu && menu->IsVisible() ? menu->OnMouseMove() : Xal::InputResult::Handled;
}

int CSceneVelkar::OnMouseDown(int button)
{
    if (!clicksBlocked) return CBaseScene::OnMouseDown(button);
    return MouseOnlyToPauseMenu(*this, &Xal::CBaseObject::OnMouseDown, button);
}

int CSceneVelkar::OnMouseUp(int button)
{
    if (!clicksBlocked) return CBaseScene::OnMouseUp(button);
    return MouseOnlyToPauseMenu(*this, &Xal::CBaseObject::OnMouseUp, button);
}

void CSceneVelkar::OnDeviceRestored()
{
    CBaseScene::OnDeviceRestored();
    // Any of these windows already open is enough to skip the pause menu, so it is not opened over
    // them.
    if (!HasOpenWindow("PauseMenu") && !HasOpenWindow("CraftWindow") && !HasOpenWindow("Win Window"))
        LevelParts().windows->OpenPauseMenu(*this);
}

int CSceneVelkar::OnKeyUp(int key)
{
    // The result is taken before the cheats run, since a cheat key may close this very scene.
    const int result = CBaseScene::OnKeyUp(key);
    if (Cheats()) HandleCheatKey(key);
    return result;
}

void CSceneVelkar::HandleCheatKey(int key)
{
    switch (key) {
    case Xal::VK::Prior:
        // The checks here and below keep the number within 1 to kLastLevel; at either end the key
        // does nothing.
        if (level > 1) ChangeLevel(level - 1);
        break;
    case Xal::VK::Next:
        if (level < kLastLevel) ChangeLevel(level + 1);
        break;
    case 'G':
        Xal::GetEngine().resources->Report();
        break;
    case 'I':
        LevelParts().windows->OpenCraftWindow(*this);
        break;
    case 'M': // 500 of each resource, credited and watched like any gain
        if (resources)
            for (int kind = kFood; kind <= kGold; ++kind) resources->Add(kind, kCheatResources);
        break;
    case 'U':
        // Opens the window directly, without the half-second delay that follows SetWinPending.
        ShowWinWindow();
        break;
    case Xal::VK::F1 + 2: { // F3: the level editor on this level
        // Copied before the scene is closed. The event carries the copy's address, so the receiver
        // has to read it during the call.
        int edited = level;
        Xal::CSceneManager& scenes = Xal::GetEngine().scenes;
        scenes.CloseScene("scene_game");
        scenes.OpenScene("scene_editor");
        if (Xal::CBaseScene* editor = scenes.GetScene("scene_editor"))
            editor->DispatchEvent(Xal::Event("load_level", &edited), this);
        break;
    }
    default:
        break;
    }
}

int CSceneVelkar::Draw()
{
    const int result = CBaseScene::Draw();
    if (Cheats()) HandleHeldCheatKeys();
    if (restartRequested) {
        // Cleared before RestartNow, which closes this scene; afterwards no member is touched.
        // Waiting until the base Draw has returned keeps the tree from being replaced while it is
        // drawn.
        restartRequested = false;
        RestartNow();
    }
    return result;
}

// Runs on each draw, so a worker follows the mouse for as long as its key is held.
void CSceneVelkar::HandleHeldCheatKeys()
{
    const Xal::CInputState& input = Xal::GetEngine().input;
    // The layer may have been removed by a script, and its position is needed below. With the
    // mouse at x 500 and the layer at x 120, the worker is placed for x 380.
    if (!sortable) return;
    // The mouse in the space of the layer the workers walk in.
    const Xal::Vector mouse = input.mouse - sortable->GetWorldTransform().position;
    if (input.keys['P'] && !Workers().empty()) Workers().front()->PlaceOnRoute(mouse);
    if (input.keys['D'])
        for (CWorker* worker : Workers())
            if (worker->GetWorkerType() == kDwarf) {
                worker->PlaceOnRoute(mouse);
                // Stops at the first dwarf, so any others stay where they are.
                break;
            }
}

} // namespace velkar
