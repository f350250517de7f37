/*
 * Gives level scripts a handle on the running level. The constructor registers the game's classes
 * with the script manager and publishes this helper and the scene's updater as globals. Most calls
 * made through the helper are then passed on to the scene or its roads, while the casts turn an
 * engine object into the game type a script needs.
 */
#include "Game/level/GameLuaHelper.h"

#include "Engine/core/Engine.h"
#include "Engine/core/Log.h"
#include "Game/level/BasePathObject.h"
#include "Game/level/objects/Reaper.h"
#include "Game/level/objects/ScriptedObjects.h"
#include "Game/level/LevelParts.h"
#include "Game/level/SceneVelkar.h"
#include "Game/level/Worker.h"

namespace velkar {

CGameLuaHelper::CGameLuaHelper(CSceneVelkar& scene) : scene(scene)
{
    // Without an engine there is no script manager, and the helper works without being published.
    if (!Xal::HasEngine()) return;
    Xal::CScriptManager& scripts = Xal::GetEngine().scripts;
    scripts.RegisterClasses(RegisterGameScriptInterface);
    // The global holds a plain pointer to this object, so scripts must not use it after the helper
    // is gone.
    scripts.SetGlobal("g_GameHelper", this);
    scripts.SetGlobal("g_GameUpdater", scene.GetGameUpdater());
}

// Gives null when the object is null or of another type, so a script can use the cast as a type
// test. The casts below work the same way.
CBasePathObject* CGameLuaHelper::CastToBasePathObject(Xal::CBaseObject* object) const
{
    return dynamic_cast<CBasePathObject*>(object);
}

CReaperObject* CGameLuaHelper::CastToReaperObject(Xal::CBaseObject* object) const
{
    return dynamic_cast<CReaperObject*>(object);
}

CRepairedLuaObject* CGameLuaHelper::CastToRepaired(Xal::CBaseObject* object) const
{
    return dynamic_cast<CRepairedLuaObject*>(object);
}

CPerson* CGameLuaHelper::CastToPerson(Xal::CBaseObject* object) const { return dynamic_cast<CPerson*>(object); }

CWorker* CGameLuaHelper::CastToWorker(Xal::CBaseObject* object) const { return dynamic_cast<CWorker*>(object); }

void CGameLuaHelper::SetLevelTime(float seconds) { scene.SetLevelTimeFromScript(seconds); }

void CGameLuaHelper::SetBlockClicks(bool blocked) { scene.SetClicksBlocked(blocked); }

void CGameLuaHelper::ProgressTrophy(const std::string& trophy, int amount)
{
    LevelParts().profile->ProgressTrophy(trophy, amount);
}

int CGameLuaHelper::GetPointByAlias(const std::string& alias) { return scene.Roads().GetPointByAlias(alias); }

void CGameLuaHelper::AddPointAlias(const std::string& alias, GamePoint* point)
{
    // Scripts may pass nil for the point; it is dropped here, before the pointer is dereferenced.
    if (point) scene.Roads().AddPointAlias(alias, *point);
}

void CGameLuaHelper::InstantWin() { scene.ShowWinWindow(); }

void CGameLuaHelper::RegisterEndPoint(GamePoint* point)
{
    // Only the point's id is passed on, not the pointer.
    if (point) scene.RegisterEndPoint(point->id);
}

} // namespace velkar
