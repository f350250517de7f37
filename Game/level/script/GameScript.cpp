// The game's classes as level scripts see them, registered after the engine's.
#include "Engine/script/Lua.h"
#include "Engine/actions/CallbackActions.h"
#include "Engine/script/Handle.h"
#include "Engine/script/ScriptClass.h"
#include "Engine/script/ScriptState.h"
#include "Game/level/bonuses/BoosterManager.h"
#include "Game/level/orders/GameInventory.h"
#include "Game/level/objects/BasePathObject.h"
#include "Game/level/script/GameLuaHelper.h"
#include "Game/level/roads/GamePoint.h"
#include "Game/level/workers/Guardian.h"
#include "Game/level/orders/GameResourcesManager.h"
#include "Game/level/orders/GameTasks.h"
#include "Game/level/script/ScriptClasses.h"
#include "Game/meta/PlayerScript.h"
#include "Game/minigames/frame/MinigameBase.h"
#include "Game/meta/dialogs/GameDialog.h"
#include "Game/meta/tutorial/TutorialWindow.h"
#include "Game/level/workers/Worker.h"
#include "Game/level/houses/ProducingHouses.h"
#include "Game/level/houses/WorkerHouses.h"
#include "Game/level/objects/Reaper.h"
#include "Game/level/objects/ScriptedObjects.h"

namespace velkar {

namespace {

// Marks a state that holds the game's classes already.
constexpr const char* kRegisteredKey = "velkar.game_classes";

// A name and the number scripts get for it; the registration below turns each entry into a Lua
// global.
struct SConstant {
    const char* name;
    int value;
};
// Goal kinds scripts pass to the goals.
constexpr SConstant kTaskKinds[] = {
    {"E_TASK_FOOD", 1},           {"E_TASK_WOOD", 2},
    {"E_TASK_CLEAN_ROAD", 3},     {"E_TASK_REPAIR_SAWMILL", 4},
    {"E_TASK_REPAIR_BAKERY", 5},  {"E_TASK_REPAIR_STONEMINE", 6},
    {"E_TASK_GOLD", 7},           {"E_TASK_USER_DEFINED", 9},
    {"E_TASK_STONE", 10},         {"E_TASK_IRON", 11},
};

// Methods whose callers differ in the number of arguments they pass: the binding counts
// arguments strictly, so these read the stack themselves.
// "SetLevel"(level) is an audible change, "SetLevel"(level, silent) may be silent.
int HouseSetLevel(lua_State* L)
{
    using namespace Xal::Script;
    // Stack slot 1 is the object the method was called on, so the first argument sits in slot 2.
    // The two numbers given to Read are the slot and the argument's position.
    auto* house = static_cast<CBaseHouseObject*>(CheckSelf(L, ClassIdOf<CBaseHouseObject>()));
    // Lua reads an absent argument as false, so SetLevel(3) passes false and is audible, while
    // SetLevel(3, true) passes true.
    house->SetLevel(Arg<int>::Read(L, 2, 1), lua_toboolean(L, 3) != 0);
    return 0;
}

// "AddPoint"(point, key) or "AddPoint"(point, key, extra).
int GuardianAddPoint(lua_State* L)
{
    using namespace Xal::Script;
    auto* guardian = static_cast<CGuardian*>(CheckSelf(L, ClassIdOf<CGuardian>()));
    // An absent or non-numeric third argument becomes 0. Lua also counts a string that spells a
    // number as a number here.
    const int extra = lua_isnumber(L, 4) ? Arg<int>::Read(L, 4, 3) : 0;
    // The key is read as a float and cut to a whole number, so a script that computes 2.9 gets key
    // 2 and no error.
    guardian->AddPoint(Arg<GamePoint*>::Read(L, 2, 1), int(Arg<float>::Read(L, 3, 2)), extra);
    return 0;
}

// Puts a hand-written function into a class's method table under the given name. It has to run
// after the class is bound, so that its function is the one that stays under the name.
template <class T>
void ReplaceMethod(lua_State* L, const char* name, lua_CFunction function)
{
    using namespace Xal::Script;
    const SClassInfo& info = StateOf(L).classes.Declare(ClassIdOf<T>(), NativeNameOf<T>());
    // Pushes the class table; with the function pushed on top of it, the table is at -2. Storing
    // the field removes the function and the final pop removes the table, so the stack ends as it
    // began.
    lua_rawgeti(L, LUA_REGISTRYINDEX, info.classTableRef);
    lua_pushcfunction(L, function);
    lua_setfield(L, -2, name);
    lua_pop(L, 1);
}

} // namespace

// Binds the classes, then replaces the two methods with optional arguments, then sets the goal
// constants. Each level's helper asks for this again, so a mark in the Lua state turns the
// repeated calls into an early return. A method added to a C++ class stays unknown to scripts
// until it is listed here.
void RegisterGameScriptInterface(lua_State* L)
{
    // In a new state the field is nil, which reads as false. The mark sits in the registry, out of
    // reach of ordinary script globals, and a fresh state starts without it.
    lua_getfield(L, LUA_REGISTRYINDEX, kRegisteredKey);
    const bool done = lua_toboolean(L, -1) != 0;
    lua_pop(L, 1);
    if (done) return;
    lua_pushboolean(L, 1);
    lua_setfield(L, LUA_REGISTRYINDEX, kRegisteredKey);

    using namespace Xal::Script;
    // Base classes are listed before the classes that name them in Bases, here the path object,
    // then the house, then the special houses. Keep that order when adding one.
    CScriptClass<CBasePathObject>(L, "CBasePathObject")
        .Bases<Xal::CBaseObject>()
        .Method("SetResourceId", &CBasePathObject::SetResourceId)
        .Method("UpdateRequirements", &CBasePathObject::UpdateRequirements)
        .Method("RunAction", &CBasePathObject::RunAction)
        .Method("SetTaked", &CBasePathObject::SetTaked)
        .Method("SetHitSound", &CBasePathObject::SetHitSound)
        .Method("SetClimate", &CBasePathObject::SetClimate)
        .Method("SetInfoString", &CBasePathObject::SetInfoString)
        .Method("SetOverrideObstacleCheck", &CBasePathObject::SetOverrideObstacleCheck)
        .Method("Focus", &CBasePathObject::Focus);
    // "SetLevel"(n) alone is an audible change, "SetLevel"(n, true) a silent one.
    CScriptClass<CBaseHouseObject>(L, "CBaseHouseObject")
        .Bases<CBasePathObject>()
        .Method("SetMaxLevel", &CBaseHouseObject::SetMaxLevel)
        .Method("SetLevel", &CBaseHouseObject::SetLevel)
        .Method("GetLevel", &CBaseHouseObject::GetLevel);
    // Scripts reach these methods through CastToMainHouseObject, because objects found in the
    // scene arrive as plain base objects.
    CScriptClass<CMainHouseObject>(L, "CMainHouseObject")
        .Bases<CBaseHouseObject>()
        .Method("SetParachutePos", &CMainHouseObject::SetParachutePos)
        .Method("AddParachuteQueue", &CMainHouseObject::AddParachuteQueue);
    CScriptClass<CMarketHouseObject>(L, "CMarketHouseObject")
        .Bases<CBaseHouseObject>()
        .Method("AddResourceToQueue", &CMarketHouseObject::AddResourceToQueue);
    CScriptClass<CRepairedLuaObject>(L, "CRepairedLuaObject")
        .Bases<CBasePathObject>()
        .Method("SetType", &CRepairedLuaObject::SetType);
    // The helper has no script base class: scripts use it through "g_GameHelper" and not as an
    // object of the scene.
    CScriptClass<CGameLuaHelper>(L, "CGameLuaHelper")
        .Method("CastToBasePathObject", &CGameLuaHelper::CastToBasePathObject)
        .Method("CastToReaperObject", &CGameLuaHelper::CastToReaperObject)
        .Method("CastToBaseHouseObject", &CGameLuaHelper::CastToBaseHouseObject)
        .Method("CastToGuardian", &CGameLuaHelper::CastToGuardian)
        .Method("CastToMainHouseObject", &CGameLuaHelper::CastToMainHouseObject)
        .Method("CastToMarketHouseObject", &CGameLuaHelper::CastToMarketHouseObject)
        .Method("CastToPerson", &CGameLuaHelper::CastToPerson)
        .Method("CastToWorker", &CGameLuaHelper::CastToWorker)
        .Method("CastToRepaired", &CGameLuaHelper::CastToRepaired)
        .Method("PutInjureWorker", &CGameLuaHelper::PutInjureWorker)
        .Method("SetLevelTime", &CGameLuaHelper::SetLevelTime)
        .Method("ShowCutscene", &CGameLuaHelper::ShowCutscene)
        .Method("AddTiredPoint", &CGameLuaHelper::AddTiredPoint)
        .Method("AddThiefPoint", &CGameLuaHelper::AddThiefPoint)
        .Method("RemoveThiefPoint", &CGameLuaHelper::RemoveThiefPoint)
        .Method("SetBlockClicks", &CGameLuaHelper::SetBlockClicks)
        .Method("UnlockCraft", &CGameLuaHelper::UnlockCraft)
        .Method("ShowNewCraft", &CGameLuaHelper::ShowNewCraft)
        .Method("ProgressTrophy", &CGameLuaHelper::ProgressTrophy)
        .Method("GetGuardian", &CGameLuaHelper::GetGuardian)
        .Method("GetPointByAlias", &CGameLuaHelper::GetPointByAlias)
        .Method("AddPointAlias", &CGameLuaHelper::AddPointAlias)
        .Method("CreateMinigame", &CGameLuaHelper::CreateMinigame)
        .Method("SetMinigameBoard", &CGameLuaHelper::SetMinigameBoard)
        .Method("InstantWin", &CGameLuaHelper::InstantWin)
        .Method("HideResource", &CGameLuaHelper::HideResource)
        .Method("RegisterEndPoint", &CGameLuaHelper::RegisterEndPoint);
    // Binds a data field and not a method, so scripts name "count" directly on an item.
    CScriptClass<SInventoryItem>(L, "SInventoryItem").Property("count", &SInventoryItem::count);
    // The class of "g_Point" while a point's own script runs. Scripts pass such points back to
    // helper methods such as RegisterEndPoint and AddTiredPoint, which take them as pointers.
    CScriptClass<GamePoint>(L, "GamePoint").Property("additionalType", &GamePoint::additionalType);
    CScriptClass<CGameInventory>(L, "CGameInventory")
        .Method("AddItem", &CGameInventory::AddItem)
        .Method("GetItem", &CGameInventory::GetItem)
        .Method("GetItemCount", &CGameInventory::GetItemCount);
    CScriptClass<CTutorialWindow>(L, "CTutorialWindow")
        .Bases<Xal::CBaseObject>()
        .Method("ShowTutorial", &CTutorialWindow::ShowTutorial);
    // Scripts see a minigame window as a base object: window objects have no script class.
    CScriptClass<CMinigameBase>(L, "CMinigameBase")
        .Bases<Xal::CBaseObject>()
        .Method("SetCallback", &CMinigameBase::SetCallback);
    // The startup script adds the level's goals through this class; LoadRoadFile logs a level that
    // still has none afterwards.
    CScriptClass<CGameTasks>(L, "CGameTasks")
        .Method("AddTask", &CGameTasks::AddTask)
        .Method("AddCustomTask", &CGameTasks::AddCustomTask)
        .Method("CompleteTask", &CGameTasks::CompleteTask)
        .Method("CompleteCustomTask", &CGameTasks::CompleteCustomTask);
    CScriptClass<CReaperObject>(L, "CReaperObject")
        .Bases<CBasePathObject>()
        .Method("SetFieldCoordinates", &CReaperObject::SetFieldCoordinates)
        .Method("SetReaperType", &CReaperObject::SetReaperType);
    // Worker and guardian name this class as their base, so the two lift methods are bound once
    // for both.
    CScriptClass<CPerson>(L, "CPerson")
        .Bases<Xal::CBaseObject>()
        .Method("StartLiftUp", &CPerson::StartLiftUp)
        .Method("StartLiftDown", &CPerson::StartLiftDown);
    CScriptClass<CWorker>(L, "CWorker")
        .Bases<CPerson>()
        .Method("ResetAction", &CWorker::ResetAction)
        .Method("StartJump", &CWorker::StartJump)
        .Method("EndJump", &CWorker::EndJump)
        .Method("StartBoat", &CWorker::StartBoat)
        .Method("EndBoat", &CWorker::EndBoat)
        .Method("GetWorkerType", &CWorker::GetWorkerType);
    // "AddPoint" is bound here with its full argument list and replaced further down by the
    // version that accepts a missing last argument.
    CScriptClass<CGuardian>(L, "CGuardian")
        .Bases<CPerson>()
        .Method("AddPoint", &CGuardian::AddPoint)
        .Method("SetActive", &CGuardian::SetActive)
        .Method("Run", &CGuardian::Run);
    // Scripts reach the counters through "g_GameResources", which the scene sets after the helper
    // has had these classes registered.
    CScriptClass<CGameResourcesManager>(L, "CGameResourcesManager")
        .Method("Init", &CGameResourcesManager::Init)
        .Method("Add", &CGameResourcesManager::Add)
        .Method("Spend", &CGameResourcesManager::Spend)
        .Method("Get", &CGameResourcesManager::Get);
    CScriptClass<CGameBoosterManager>(L, "CGameBoosterManager")
        .Method("ActivateBooster", &CGameBoosterManager::ActivateBooster)
        .Method("WearBooster", &CGameBoosterManager::WearBooster)
        .Method("ShowNewBooster", &CGameBoosterManager::ShowNewBooster)
        .Method("UnwearBooster", &CGameBoosterManager::UnwearBooster);
    CScriptClass<CGameDialog>(L, "CGameDialog")
        .Bases<Xal::CBaseObject>()
        .Method("AddPhrase", &CGameDialog::AddPhrase)
        .Method("ClearDialog", &CGameDialog::ClearDialog)
        .Method("RunDialog", &CGameDialog::RunDialog)
        .Method("SetBackground", &CGameDialog::SetBackground)
        .Method("SetLeftPerson", &CGameDialog::SetLeftPerson)
        .Method("SetImagePos", &CGameDialog::SetImagePos)
        .Method("SetRightPerson", &CGameDialog::SetRightPerson);
    // Bound without methods or fields: scripts can hold such a value and pass it on, but not look
    // inside.
    CScriptClass<SResourceCount>(L, "SResourceCount");
    RegisterPlayerScript(L);
    // These two replacements follow all the bindings above; done earlier, the strict versions
    // would be written over them and a call with the short argument list would fail.
    ReplaceMethod<CBaseHouseObject>(L, "SetLevel", &HouseSetLevel);
    ReplaceMethod<CGuardian>(L, "AddPoint", &GuardianAddPoint);

    // Each name becomes a plain global number, so E_TASK_GOLD is 7 in a script. The values are
    // passed as numbers, so changing one changes the meaning of every script that writes the
    // number itself. The list has a gap: no name here stands for 8.
    for (const SConstant& constant : kTaskKinds) {
        lua_pushinteger(L, constant.value);
        lua_setglobal(L, constant.name);
    }
}

} // namespace velkar
