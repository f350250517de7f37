// The action classes as scripts see them.
//
// Queues do not own the actions they run, and an action a script built belongs to its
// handle. So that a queued action outlives a dropped handle, every queueing from a script
// keeps the action's handle in the registry until the action leaves that queue.
#include "Engine/actions/ActionHelper.h"
#include "Engine/actions/AlphaActions.h"
#include "Engine/actions/CallbackActions.h"
#include "Engine/actions/MoveActions.h"
#include "Engine/actions/ServiceActions.h"
#include "Engine/script/EngineScriptInterface.h"
#include "Engine/script/Handle.h"
#include "Engine/script/ScriptCallback.h"
#include "Engine/script/ScriptClass.h"

#include <memory>

namespace Xal {

namespace {

// "VOID_CALLBACK": an empty native callback scripts can build and pass on.
struct SVoidCallback {
    void operator()() const {}
};

// The registry table of queued actions: light pointer of the action -> {handle, count}.
const char kQueuedActionsKey = 0;

void ReleaseQueued(lua_State* L, CBaseAction* action)
{
    // Only reads and removals of existing entries: nothing here can raise an error.
    lua_rawgetp(L, LUA_REGISTRYINDEX, &kQueuedActionsKey);
    if (!lua_istable(L, -1)) {
        lua_pop(L, 1);
        return;
    }
    lua_rawgetp(L, -1, action);
    if (lua_istable(L, -1)) {
        lua_rawgeti(L, -1, 2);
        const lua_Integer count = lua_tointeger(L, -1) - 1;
        lua_pop(L, 1);
        if (count > 0) {
            lua_pushinteger(L, count);
            lua_rawseti(L, -2, 2);
        } else {
            lua_pushnil(L);
            lua_rawsetp(L, -3, action);
        }
    }
    lua_pop(L, 2);
}

// Queues the action whose handle is at handleIndex and keeps that handle while queued.
void QueueFromScript(lua_State* L, CActionQueue& queue, int handleIndex)
{
    auto* action = static_cast<CBaseAction*>(
        Script::CheckObject(L, handleIndex, handleIndex - 1, Script::ClassIdOf<CBaseAction>(), true));
    if (!action) return;
    lua_rawgetp(L, LUA_REGISTRYINDEX, &kQueuedActionsKey);
    if (!lua_istable(L, -1)) {
        lua_pop(L, 1);
        lua_newtable(L);
        lua_pushvalue(L, -1);
        lua_rawsetp(L, LUA_REGISTRYINDEX, &kQueuedActionsKey);
    }
    lua_rawgetp(L, -1, action);
    if (!lua_istable(L, -1)) {
        lua_pop(L, 1);
        lua_createtable(L, 2, 0);
        lua_pushvalue(L, handleIndex);
        lua_rawseti(L, -2, 1);
        lua_pushinteger(L, 0);
        lua_rawseti(L, -2, 2);
        lua_pushvalue(L, -1);
        lua_rawsetp(L, -3, action);
    }
    lua_rawgeti(L, -1, 2);
    const lua_Integer count = lua_tointeger(L, -1) + 1;
    lua_pop(L, 1);
    lua_pushinteger(L, count);
    lua_rawseti(L, -2, 2);
    lua_pop(L, 2);
    if (!queue.onActionLeft)
        queue.onActionLeft = [L, alive = Script::StateOf(L).signal.Watch()](CBaseAction* left) {
            if (*alive) ReleaseQueued(L, left);
        };
    queue.AddAction(action);
}

// queue:AddAction(action)
int AddAction(lua_State* L)
{
    Script::CheckArgumentCount(L, lua_gettop(L) - 1, 1);
    auto* queue = static_cast<CActionQueue*>(Script::CheckSelf(L, Script::ClassIdOf<CActionQueue>()));
    QueueFromScript(L, *queue, 2);
    return 0;
}

// helper:AddActionToQueue(queue, action)
int AddActionToQueue(lua_State* L)
{
    Script::CheckArgumentCount(L, lua_gettop(L) - 1, 2);
    Script::CheckSelf(L, Script::ClassIdOf<CActionHelper>());
    auto* queue = static_cast<CActionQueue*>(Script::CheckObject(L, 2, 1, Script::ClassIdOf<CActionQueue>(), true));
    if (queue) QueueFromScript(L, *queue, 3);
    return 0;
}

// Adds a function written in C to a registered class's table.
template <typename T>
void AddRawMethod(lua_State* L, const char* name, lua_CFunction f)
{
    const Script::SClassInfo* info = Script::StateOf(L).classes.Find(Script::ClassIdOf<T>());
    lua_rawgeti(L, LUA_REGISTRYINDEX, info->classTableRef);
    lua_pushstring(L, name);
    lua_pushcfunction(L, f);
    lua_rawset(L, -3);
    lua_pop(L, 1);
}

Script::Owned<CActionQueue> CreateActionsQueue(const CActionHelper& helper) { return {helper.CreateActionsQueue()}; }

// "CCallbackAction"(f): the last value of the call is the function.
CCallbackLUAAction* MakeCallbackAction(lua_State* L)
{
    auto function = std::make_shared<CScriptCallback>(L, lua_gettop(L));
    auto* action = new CCallbackLUAAction(function->IsSet() ? function->Reference() : -1);
    action->keeper = std::move(function);
    return action;
}

CPlayVideoAction* MakePlayVideoAction(CBaseObject* video, bool waitForEnd)
{
    return new CPlayVideoAction(dynamic_cast<IActionVideo*>(video), waitForEnd);
}

} // namespace

void RegisterActionsScript(lua_State* L)
{
    using Target = CBaseObject*;
    Script::CScriptClass<CActionQueue>(L, "CActionQueue")
        .Bases<CBaseObject>()
        .Constructor<>()
        .Method("Start", &CActionQueue::Start)
        .Method("Pause", &CActionQueue::Pause)
        .Method("Stop", &CActionQueue::Stop);
    AddRawMethod<CActionQueue>(L, "AddAction", AddAction);
    Script::CScriptClass<SVoidCallback>(L, "VOID_CALLBACK").Constructor<>();
    Script::CScriptClass<CActionHelper>(L, "CActionHelper")
        .Constructor<>()
        .Method("CreateActionsQueue", &CreateActionsQueue);
    AddRawMethod<CActionHelper>(L, "AddActionToQueue", AddActionToQueue);
    Script::CScriptClass<CBaseAction>(L, "CBaseAction").Constructor<>();
    Script::CScriptClass<CCallbackLUAAction>(L, "CCallbackAction")
        .Bases<CBaseAction>()
        .ConstructorFromStack(&MakeCallbackAction);
    Script::CScriptClass<CHideAction>(L, "CHideAction").Bases<CBaseAction>().Constructor<Target, float, float>();
    Script::CScriptClass<CShowAction>(L, "CShowAction").Bases<CBaseAction>().Constructor<Target, float, float>();
    Script::CScriptClass<CSleepAction>(L, "CSleepAction").Bases<CBaseAction>().Constructor<float>();
    Script::CScriptClass<CMoveByAction>(L, "CMoveByAction")
        .Bases<CBaseAction>()
        .Constructor<Target, float, Vector, float>();
    Script::CScriptClass<CMoveToAction>(L, "CMoveToAction")
        .Bases<CBaseAction>()
        .Constructor<Target, float, Vector, float>();
    Script::CScriptClass<CMoveToBezierAction>(L, "CMoveToBezierAction")
        .Bases<CBaseAction>()
        .Constructor<Target, float, Vector, Vector, float>();
    Script::CScriptClass<CScaleByAction>(L, "CScaleByAction")
        .Bases<CBaseAction>()
        .Constructor<Target, float, Vector, float>();
    Script::CScriptClass<CScaleToAction>(L, "CScaleToAction")
        .Bases<CBaseAction>()
        .Constructor<Target, float, Vector, float>();
    Script::CScriptClass<CPlayVideoAction>(L, "CPlayVideoAction")
        .Bases<CBaseAction>()
        .Constructor(&MakePlayVideoAction);
}

void InstallScriptCallbackInvoker(lua_State* L)
{
    CCallbackLUAAction::invoker = [L, alive = Script::StateOf(L).signal.Watch()](int reference, std::string& error) {
        return !*alive || CScriptCallback::CallReference(L, reference, error);
    };
}

} // namespace Xal
