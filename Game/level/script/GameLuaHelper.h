#pragma once

#include "Engine/core/LifeSignal.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

struct lua_State;

namespace Xal {
class CBaseObject;
class CCallbackLUAAction;
} // namespace Xal

namespace velkar {

struct GamePoint;
class CBaseHouseObject;
class CGameBoosterManager;
class CGameDialog;
class CGameInventory;
class CMinigameBase;
class CTutorialWindow;
class CBasePathObject;
class CMainHouseObject;
class CMarketHouseObject;
class CGuardian;
class CPerson;
class CReaperObject;
class CRepairedLuaObject;
class CSceneVelkar;
class CWorker;

// "g_GameHelper": what level scripts ask of the level they run in.
class CGameLuaHelper {
public:
    // Registers the game's script classes once per script state, then sets the globals of
    // this level ("g_GameHelper", "g_GameUpdater").
    // The scene has made its dialog and tutorial window already.
    CGameLuaHelper(CSceneVelkar& scene, CGameDialog& dialog, CTutorialWindow& tutorial);
    ~CGameLuaHelper();

    // Casts of objects that scripts find as plain base objects; an object of another class
    // gives nil.
    CBasePathObject* CastToBasePathObject(Xal::CBaseObject* object) const;
    CReaperObject* CastToReaperObject(Xal::CBaseObject* object) const;
    CBaseHouseObject* CastToBaseHouseObject(Xal::CBaseObject* object) const;
    CMainHouseObject* CastToMainHouseObject(Xal::CBaseObject* object) const;
    CMarketHouseObject* CastToMarketHouseObject(Xal::CBaseObject* object) const;
    CRepairedLuaObject* CastToRepaired(Xal::CBaseObject* object) const;
    CPerson* CastToPerson(Xal::CBaseObject* object) const;
    CWorker* CastToWorker(Xal::CBaseObject* object) const;
    CGuardian* CastToGuardian(Xal::CBaseObject* object) const;

    // Puts the worker at that index, injured, on the point (only with two workers or more).
    void PutInjureWorker(int index, GamePoint* point);
    // The guardian of that name, made on first use.
    CGuardian* GetGuardian(const std::string& name);

    // Elapsed level time <- 0; limit <- seconds plus the level's extra time.
    void SetLevelTime(float seconds);
    void SetBlockClicks(bool blocked);
    void ProgressTrophy(const std::string& trophy, int amount);
    int GetPointByAlias(const std::string& alias);
    void AddPointAlias(const std::string& alias, GamePoint* point);
    void InstantWin();
    void RegisterEndPoint(GamePoint* point);
    void AddTiredPoint(GamePoint* point);
    void AddThiefPoint(GamePoint* point, const std::string& name);
    void RemoveThiefPoint(const std::string& name);
    void UnlockCraft(const std::string& recipe);
    // Opens the craft window on that entry.
    void ShowNewCraft(int entry);
    // Plays a cut scene over the level; the callback runs at its end.
    void ShowCutscene(const std::string& file, Xal::CCallbackLUAAction* atEnd);
    // A minigame window by name ("minigame_swap"...) in "minigame_container"; nil for an unknown name.
    CMinigameBase* CreateMinigame(const std::string& name, Xal::CCallbackLUAAction* atEnd);
    // The board the next minigame is played on (1, the first, unless a script asks).
    void SetMinigameBoard(int board);
    // Shrinks an object a little, then away while it fades out.
    void HideResource(Xal::CBaseObject* object);

    // "g_Tutorial", which game objects also ask for hints.
    CTutorialWindow& Tutorial() const { return *tutorial; }
    // "g_GameDialog".
    CGameDialog& Dialog() const { return *dialog; }

    // A reload replaces the helper; scripts that kept the old one are told it is gone.
    const Xal::CLifeSignal& LifeSignal() const { return lifeSignal; }

private:
    CSceneVelkar& scene;
    Xal::CLifeSignal lifeSignal;
    std::map<std::string, CGuardian*> guardians; // children of "sortable"
    // The script objects of parts that are not built yet.
    // Both live in the level scene's tree as long as the level does.
    CGameDialog* dialog = nullptr;
    CTutorialWindow* tutorial = nullptr;
    int minigameBoard = 1;
};

// The game's classes and constants in a script state (once per state).
void RegisterGameScriptInterface(lua_State* L);

} // namespace velkar
