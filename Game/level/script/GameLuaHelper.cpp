/*
 * Gives level scripts their way into the running level: the constructor publishes the helper and
 * the level's managers as Lua globals, and scripts then call its methods, most of which check
 * their arguments and pass the request on to the scene, its roads or the level's windows. The
 * scene must have built its inventory, boosters, dialog and tutorial window first, since they are
 * published at once. Guardians and minigames are made here but handed to the scene's tree, so the
 * helper keeps plain pointers to guardians and owns none of them.
 */
#include "Game/level/script/GameLuaHelper.h"

#include "Engine/actions/AlphaActions.h"
#include "Engine/actions/MoveActions.h"
#include "Engine/core/Engine.h"
#include "Engine/core/Log.h"
#include "Game/level/bonuses/BoosterManager.h"
#include "Game/level/orders/GameInventory.h"
#include "Game/level/objects/BasePathObject.h"
#include "Game/level/roads/GamePoint.h"
#include "Game/level/workers/Guardian.h"
#include "Game/level/objects/Reaper.h"
#include "Game/level/objects/ScriptedObjects.h"
#include "Game/level/common/LevelParts.h"
#include "Game/level/script/ScriptClasses.h"
#include "Game/meta/PlayerScript.h"
#include "Game/minigames/frame/MinigameBase.h"
#include "Game/minigames/frame/MinigameRegistry.h"
#include "Game/meta/dialogs/GameDialog.h"
#include "Game/meta/tutorial/TutorialWindow.h"
#include "Game/level/scene/SceneVelkar.h"
#include "Game/level/common/Sequence.h"
#include "Game/level/workers/Worker.h"
#include "Game/level/houses/ProducingHouses.h"
#include "Game/level/houses/WorkerHouses.h"

#include <utility>

namespace velkar {

CGameLuaHelper::CGameLuaHelper(CSceneVelkar& scene, CGameDialog& dialog, CTutorialWindow& tutorial)
    : scene(scene), dialog(&dialog), tutorial(&tutorial)
{
    // Without an engine the helper still exists and its references are valid, but no script can
    // find it.
    if (!Xal::HasEngine()) return;
    Xal::CScriptManager& scripts = Xal::GetEngine().scripts;
    // Classes come before globals, so that the objects published below already have a class
    // scripts can call.
    scripts.RegisterClasses(RegisterGameScriptInterface);
    scripts.SetGlobal("g_GameHelper", this);
    scripts.SetGlobal("g_GameUpdater", scene.GetGameUpdater());
    scripts.SetGlobal("g_GameInventory", scene.Inventory());
    scripts.SetGlobal("g_BoostersManager", scene.Boosters());
    // "this->" picks the pointer member; the plain name would be the constructor's reference
    // parameter.
    scripts.SetGlobal("g_GameDialog", this->dialog);
    scripts.SetGlobal("g_Tutorial", this->tutorial);
    PublishCurrentPlayer(scripts);
}

CGameLuaHelper::~CGameLuaHelper() = default;

// This and the casts below test the object's real class, so one of a derived class passes as well,
// and a null object gives null.
CBasePathObject* CGameLuaHelper::CastToBasePathObject(Xal::CBaseObject* object) const
{
    return dynamic_cast<CBasePathObject*>(object);
}

CReaperObject* CGameLuaHelper::CastToReaperObject(Xal::CBaseObject* object) const
{
    return dynamic_cast<CReaperObject*>(object);
}

CBaseHouseObject* CGameLuaHelper::CastToBaseHouseObject(Xal::CBaseObject* object) const
{
    return dynamic_cast<CBaseHouseObject*>(object);
}

CMainHouseObject* CGameLuaHelper::CastToMainHouseObject(Xal::CBaseObject* object) const
{
    return dynamic_cast<CMainHouseObject*>(object);
}

CMarketHouseObject* CGameLuaHelper::CastToMarketHouseObject(Xal::CBaseObject* object) const
{
    return dynamic_cast<CMarketHouseObject*>(object);
}

CRepairedLuaObject* CGameLuaHelper::CastToRepaired(Xal::CBaseObject* object) const
{
    return dynamic_cast<CRepairedLuaObject*>(object);
}

CPerson* CGameLuaHelper::CastToPerson(Xal::CBaseObject* object) const { return dynamic_cast<CPerson*>(object); }

CWorker* CGameLuaHelper::CastToWorker(Xal::CBaseObject* object) const { return dynamic_cast<CWorker*>(object); }

CGuardian* CGameLuaHelper::CastToGuardian(Xal::CBaseObject* object) const { return dynamic_cast<CGuardian*>(object); }

void CGameLuaHelper::PutInjureWorker(int index, GamePoint* point)
{
    const std::vector<CWorker*>& workers = scene.Workers();
    // With the four workers the scene creates, indexes 0 to 3 pass and 4 is logged and ignored.
    if (!point || workers.size() < 2 || index < 0 || size_t(index) >= workers.size()) {
        Xal::Info("PutInjureWorker(%d): no such worker or point", index);
        return;
    }
    CWorker* worker = workers[size_t(index)];
    // The point number and the drawn position are separate, so both are set. The worker is also
    // made visible, because a locked one starts hidden.
    worker->SetCurrentPoint(point->id);
    worker->PlaceOnRoute(point->position);
    worker->SetJob(CWorker::Injured);
    worker->SetVisible(true);
}

CGuardian* CGameLuaHelper::GetGuardian(const std::string& name)
{
    // A second request for a name returns the same guardian, so scripts can add points to it in
    // several steps.
    if (auto found = guardians.find(name); found != guardians.end()) return found->second;
    auto* guardian = new CGuardian(name, &scene.Roads());
    guardian->SetWorld(scene.GetWorkerWorld());
    if (Xal::CBaseObject* sortable = scene.GetSortable()) sortable->AddChild(guardian);
    else scene.AddChild(guardian);
    guardians[name] = guardian;
    return guardian;
}

void CGameLuaHelper::SetLevelTime(float seconds) { scene.SetLevelTimeFromScript(seconds); }

void CGameLuaHelper::SetBlockClicks(bool blocked) { scene.SetClicksBlocked(blocked); }

void CGameLuaHelper::ProgressTrophy(const std::string& trophy, int amount)
{
    LevelParts().profile->ProgressTrophy(trophy, amount);
}

int CGameLuaHelper::GetPointByAlias(const std::string& alias) { return scene.Roads().GetPointByAlias(alias); }

void CGameLuaHelper::AddPointAlias(const std::string& alias, GamePoint* point)
{
    // A nil point from a script is ignored here and in the other point methods below.
    if (point) scene.Roads().AddPointAlias(alias, *point);
}

void CGameLuaHelper::InstantWin() { scene.ShowWinWindow(); }

void CGameLuaHelper::RegisterEndPoint(GamePoint* point)
{
    if (point) scene.RegisterEndPoint(point->id);
}

void CGameLuaHelper::AddTiredPoint(GamePoint* point)
{
    if (point) scene.AddTiredPoint(*point);
}

void CGameLuaHelper::AddThiefPoint(GamePoint* point, const std::string& name)
{
    if (point) scene.AddThiefPoint(*point, name);
}

void CGameLuaHelper::RemoveThiefPoint(const std::string& name) { scene.RemoveThiefPoint(name); }

void CGameLuaHelper::UnlockCraft(const std::string& recipe) { scene.UnlockCraft(recipe); }

void CGameLuaHelper::ShowNewCraft(int entry)
{
    LevelParts().windows->ShowNewCraft(scene, entry);
}

void CGameLuaHelper::ShowCutscene(const std::string& file, Xal::CCallbackLUAAction* atEnd)
{
    LevelParts().windows->PlayCutscene(scene, file, LaterCallback(atEnd));
}

CMinigameBase* CGameLuaHelper::CreateMinigame(const std::string& name, Xal::CCallbackLUAAction* atEnd)
{
    // The chosen board counts for one call: after SetMinigameBoard(3) the next minigame gets board
    // 3 and the one after it board 1. An unknown name uses the choice up too.
    std::unique_ptr<CMinigameBase> game = MakeMinigame(name, std::exchange(minigameBoard, 1));
    if (!game) {
        Xal::Info("CreateMinigame: no minigame \"%s\"", name.c_str());
        return nullptr;
    }
    CMinigameBase* made = game.get();
    made->BuildWindow();
    made->Show();
    made->SetCallback(atEnd);
    Xal::CBaseObject* container = scene.GetChild("minigame_container", true);
    (container ? container : static_cast<Xal::CBaseObject*>(&scene))->AddChild(game.release());
    // The tree owns the window by now; the script gets a plain pointer to it.
    return made;
}

void CGameLuaHelper::SetMinigameBoard(int board) { minigameBoard = board; }

// Takes half a second: 0.2 s down to 85 percent of the size, then 0.3 s in which it shrinks to
// nothing and fades together. The sequence belongs to the scene, not to the object it hides.
void CGameLuaHelper::HideResource(Xal::CBaseObject* object)
{
    if (!object) return;
    auto* away = new CSequence("HideResource");
    // The last scale starts with the fade (no block time), so both run together.
    away->Then<Xal::CScaleToAction>(object, 0.2f, Xal::Vector(0.85f, 0.85f, 1.0f), 0.2f)
        .Then<Xal::CScaleToAction>(object, 0.3f, Xal::Vector(0.0f, 0.0f, 1.0f), 0.0f)
        .Then<Xal::CHideAction>(object, 0.3f, 0.3f);
    scene.AddChild(away);
}

} // namespace velkar
