// The game's classes as level scripts see them, registered after the engine's.
#include "Engine/script/Lua.h"
#include "Engine/script/ScriptClass.h"
#include "Game/level/BasePathObject.h"
#include "Game/level/GameLuaHelper.h"
#include "Game/level/GamePoint.h"
#include "Game/level/Guardian.h"
#include "Game/level/GameResourcesManager.h"
#include "Game/level/GameTasks.h"
#include "Game/level/Worker.h"
#include "Game/level/houses/ProducingHouses.h"
#include "Game/level/houses/WorkerHouses.h"
#include "Game/level/objects/Reaper.h"
#include "Game/level/objects/ScriptedObjects.h"

namespace velkar {

namespace {

// Marks a state that holds the game's classes already.
constexpr const char* kRegisteredKey = "velkar.game_classes";

// One global number for scripts. The name goes to Lua as a C string, so it must end in a zero
// byte, as literals do.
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

} // namespace

// Safe to call repeatedly on one Lua state: a mark in the registry makes later calls return at
// once. A new state has its own registry and so gets the full registration again.
void RegisterGameScriptInterface(lua_State* L)
{
    // An absent key pushes nil, which reads as false below, so a fresh state needs no preparation.
    lua_getfield(L, LUA_REGISTRYINDEX, kRegisteredKey);
    const bool done = lua_toboolean(L, -1) != 0;
    // Removes the value just read on both paths, leaving the caller's stack as it was.
    lua_pop(L, 1);
    if (done) return;
    // The mark is set before the classes are registered. lua_setfield pops the boolean, so the
    // stack is level again.
    lua_pushboolean(L, 1);
    lua_setfield(L, LUA_REGISTRYINDEX, kRegisteredKey);

    using namespace Xal::Script;
    // The root of the game's object classes; its own base comes from the engine's registration,
    // which must have run. Below, each class comes after the game class it names in Bases, and a
    // new one should keep that order. The method names in quotes are what scripts call, so
    // renaming one breaks existing scripts even when the C++ side still builds.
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
    // What is common to houses sits here once; the main house and the market name this class as
    // their base and add only their own methods.
    CScriptClass<CBaseHouseObject>(L, "CBaseHouseObject")
        .Bases<CBasePathObject>()
        .Method("SetMaxLevel", &CBaseHouseObject::SetMaxLevel)
        .Method("SetLevel", &CBaseHouseObject::SetLevel)
        .Method("GetLevel", &CBaseHouseObject::GetLevel);
    CScriptClass<CMainHouseObject>(L, "CMainHouseObject")
        .Bases<CBaseHouseObject>()
        .Method("SetParachutePos", &CMainHouseObject::SetParachutePos)
        .Method("AddParachuteQueue", &CMainHouseObject::AddParachuteQueue);
    CScriptClass<CMarketHouseObject>(L, "CMarketHouseObject")
        .Bases<CBaseHouseObject>()
        .Method("AddResourceToQueue", &CMarketHouseObject::AddResourceToQueue);
    // Scripts that hold only a plain engine object get to this type through CastToRepaired on the
    // helper, and to the reaper below through CastToReaperObject.
    CScriptClass<CRepairedLuaObject>(L, "CRepairedLuaObject")
        .Bases<CBasePathObject>()
        .Method("SetType", &CRepairedLuaObject::SetType);
    CScriptClass<CReaperObject>(L, "CReaperObject")
        .Bases<CBasePathObject>()
        .Method("SetFieldCoordinates", &CReaperObject::SetFieldCoordinates)
        .Method("SetReaperType", &CReaperObject::SetReaperType);
    // Has no base, since scripts meet it as the global g_GameHelper and not as a scene object. Its
    // casts lead from an engine object to the class that carries the wanted methods: CastToWorker
    // first, for example, and then StartJump on the result. A failed cast gives a null pointer, so
    // scripts should test the result first.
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
        .Method("GetGuardian", &CGameLuaHelper::GetGuardian)
        .Method("SetLevelTime", &CGameLuaHelper::SetLevelTime)
        .Method("SetBlockClicks", &CGameLuaHelper::SetBlockClicks)
        .Method("ProgressTrophy", &CGameLuaHelper::ProgressTrophy)
        .Method("GetPointByAlias", &CGameLuaHelper::GetPointByAlias)
        .Method("AddPointAlias", &CGameLuaHelper::AddPointAlias)
        .Method("InstantWin", &CGameLuaHelper::InstantWin)
        .Method("RegisterEndPoint", &CGameLuaHelper::RegisterEndPoint)
        .Method("AddTiredPoint", &CGameLuaHelper::AddTiredPoint)
        .Method("AddThiefPoint", &CGameLuaHelper::AddThiefPoint)
        .Method("RemoveThiefPoint", &CGameLuaHelper::RemoveThiefPoint)
        .Method("UnlockCraft", &CGameLuaHelper::UnlockCraft)
        .Method("HideResource", &CGameLuaHelper::HideResource);
    // Exposes a field directly, with no method between. Points are also what AddPointAlias and
    // RegisterEndPoint of the helper take.
    CScriptClass<GamePoint>(L, "GamePoint").Property("additionalType", &GamePoint::additionalType);
    CScriptClass<CPerson>(L, "CPerson")
        .Bases<Xal::CBaseObject>()
        .Method("StartLiftUp", &CPerson::StartLiftUp)
        .Method("StartLiftDown", &CPerson::StartLiftDown);
    // GetWorkerType is virtual, and a call through a member pointer still reaches the override of
    // the actual object.
    CScriptClass<CWorker>(L, "CWorker")
        .Bases<CPerson>()
        .Method("ResetAction", &CWorker::ResetAction)
        .Method("StartJump", &CWorker::StartJump)
        .Method("EndJump", &CWorker::EndJump)
        .Method("StartBoat", &CWorker::StartBoat)
        .Method("EndBoat", &CWorker::EndBoat)
        .Method("GetWorkerType", &CWorker::GetWorkerType);
    CScriptClass<CGuardian>(L, "CGuardian")
        .Bases<CPerson>()
        .Method("AddPoint", &CGuardian::AddPoint)
        .Method("SetActive", &CGuardian::SetActive)
        .Method("Run", &CGuardian::Run);

    // The goals and the resources stand outside the object classes, so neither names a base.
    CScriptClass<CGameTasks>(L, "CGameTasks")
        .Method("AddTask", &CGameTasks::AddTask)
        .Method("AddCustomTask", &CGameTasks::AddCustomTask)
        .Method("CompleteTask", &CGameTasks::CompleteTask)
        .Method("CompleteCustomTask", &CGameTasks::CompleteCustomTask);
    CScriptClass<CGameResourcesManager>(L, "CGameResourcesManager")
        .Method("Init", &CGameResourcesManager::Init)
        .Method("Add", &CGameResourcesManager::Add)
        .Method("Spend", &CGameResourcesManager::Spend)
        .Method("Get", &CGameResourcesManager::Get);

    // The kinds become plain globals, so a script can write E_TASK_WOOD for 2. The values are
    // spelled out in the table because they are not consecutive: 7 is followed by 9. lua_setglobal
    // pops the number each time, so the loop leaves nothing on the stack.
    for (const SConstant& constant : kTaskKinds) {
        lua_pushinteger(L, constant.value);
        lua_setglobal(L, constant.name);
    }
}

} // namespace velkar
