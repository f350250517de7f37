/*
 * Keeps a Lua function reachable from native code through a registry reference and runs it on
 * demand. A set callback also holds a watch on its state's life signal; Call and Release consult
 * it first, so a callback that outlives the state neither runs nor touches Lua. Functions stopped
 * by a budget are remembered by reference number in the state's record, which CallReference checks
 * and Release clears.
 */
#include "Engine/script/ScriptCallback.h"

#include "Engine/core/Log.h"
#include "Engine/script/Lua.h"
#include "Engine/script/ScriptState.h"

#include <utility>

namespace Xal {

CScriptCallback::CScriptCallback(lua_State* L, int index)
{
    if (!lua_isfunction(L, index)) return;
    // luaL_ref pops the value it stores, so a copy is pushed and the caller's stack stays as it
    // was.
    lua_pushvalue(L, index);
    reference = luaL_ref(L, LUA_REGISTRYINDEX);
    state = L;
    stateAlive = Script::StateOf(L).signal.Watch();
}

CScriptCallback::CScriptCallback(CScriptCallback&& other) noexcept
    : state(std::exchange(other.state, nullptr)),
      reference(std::exchange(other.reference, LUA_NOREF)),
      stateAlive(std::move(other.stateAlive))
{
}

CScriptCallback& CScriptCallback::operator=(CScriptCallback&& other) noexcept
{
    if (this != &other) {
        Release();
        state = std::exchange(other.state, nullptr);
        reference = std::exchange(other.reference, LUA_NOREF);
        stateAlive = std::move(other.stateAlive);
    }
    return *this;
}

CScriptCallback::~CScriptCallback() { Release(); }

bool CScriptCallback::IsSet() const { return state && stateAlive && *stateAlive; }

bool CScriptCallback::Call() const
{
    if (!IsSet()) return false;
    std::string error;
    const bool done = CallReference(state, reference, error);
    // A callback stopped on an earlier call leaves error empty, so calling it again logs nothing
    // more.
    if (!done && !error.empty()) Info("%s", error.c_str());
    return done;
}

bool CScriptCallback::CallReference(lua_State* L, int reference, std::string& error)
{
    Script::SScriptState& budgets = Script::StateOf(L);
    if (budgets.stoppedCallbacks.count(reference)) return false; // said so when it was stopped
    const int top = lua_gettop(L);
    lua_rawgeti(L, LUA_REGISTRYINDEX, reference);
    const int status = Script::RunProtected(L, 0, 0);
    const bool done = status == LUA_OK;
    if (!done) {
        const char* message = lua_tostring(L, -1);
        error = message ? message : "(error object is not a string)";
        // A function stopped while runDepth is above zero is reported but not recorded, so it can
        // be called again.
        if (status == LUA_ERRRUN && Script::LastRunWasStopped(L) && budgets.runDepth == 0) {
            budgets.stoppedCallbacks.insert(reference);
            error += "; this callback will not run again";
        }
    }
    lua_settop(L, top);
    return done;
}

void CScriptCallback::Release()
{
    if (IsSet()) {
        // The reference number is reused for the next function kept.
        Script::StateOf(state).stoppedCallbacks.erase(reference);
        luaL_unref(state, LUA_REGISTRYINDEX, reference);
    }
    state = nullptr;
    reference = LUA_NOREF;
    stateAlive.reset();
}

} // namespace Xal
