/*
 * Owns the engine's Lua state, from opening it and registering the engine's interface to running
 * level scripts and closing it. Setup, globals and class registration each go through a small C
 * function under lua_pcall, because a Lua error raised outside a protected call ends in the panic
 * handler and aborts the program. Scripts run through RunProtected instead, and the text of one
 * that a budget stopped is remembered and refused. Before Init there is no state, and the public
 * calls that need one return without effect.
 */
#include "Engine/script/ScriptManager.h"

#include "Engine/core/Log.h"
#include "Engine/scene/BaseObject.h"
#include "Engine/script/EngineScriptInterface.h"
#include "Engine/script/Lua.h"
#include "Engine/script/Namespace.h"
#include "Engine/script/Sandbox.h"
#include "Engine/script/ScriptState.h"

#include <cstdio>
#include <new>

namespace Xal {

namespace {

int OpenEverything(lua_State* L)
{
    Script::OpenSandboxedLibraries(L);
    auto* manager = static_cast<CScriptManager*>(lua_touserdata(L, 1));
    try {
        Script::OpenBindingLibrary(L);
        RegisterEngineScriptInterface(*manager);
    } catch (const std::bad_alloc&) {
        // The exception is caught here so that it does not unwind through the lua_pcall that
        // called this function.
        Script::CriticalError(__FILE__, __LINE__, "Out of memory");
    }
    return 0;
}

// Arguments for SetGlobalProtected, passed as one light userdata. It only points at the caller's
// data, which must outlive the protected call.
struct SGlobalRequest {
    const char* name;
    void* object;
    Script::ClassId id;
    const std::string* nativeName;
};

int SetGlobalProtected(lua_State* L)
{
    const auto* request = static_cast<const SGlobalRequest*>(lua_touserdata(L, 1));
    Script::PushPointer(L, request->object, request->id, *request->nativeName);
    lua_setglobal(L, request->name);
    return 0;
}

int RegisterProtected(lua_State* L)
{
    auto registration = reinterpret_cast<void (*)(lua_State*)>(lua_touserdata(L, 1));
    try {
        registration(L);
    } catch (const std::bad_alloc&) {
        Script::CriticalError(__FILE__, __LINE__, "Out of memory");
    }
    return 0;
}

} // namespace

CScriptManager::~CScriptManager() { Close(); }

void CScriptManager::Close()
{
    if (!state) return;
    Script::CloseState(state);
    state = nullptr;
    currentObject = nullptr;
}

void CScriptManager::Init()
{
    Close();
    state = Script::OpenState();
    if (!state) Script::CriticalError(__FILE__, __LINE__, "Out of memory");
    lua_pushcfunction(state, OpenEverything);
    lua_pushlightuserdata(state, this);
    const int status = lua_pcall(state, 1, 0, 0);
    if (status == LUA_ERRMEM) Script::CriticalError(__FILE__, __LINE__, "Out of memory");
    // Errors other than lack of memory are only logged: the state stays open with whatever was
    // registered before the failure.
    if (status != LUA_OK) {
        Info("Script state: %s", lua_tostring(state, -1));
        lua_pop(state, 1);
    }
    currentObject = nullptr;
}

bool CScriptManager::RunScript(CBaseObject* object, const std::string& code)
{
    if (!state) return false;
    Script::SScriptState& budgets = Script::StateOf(state);
    // The whole source text is the key, so a stopped script is refused for every object that
    // carries the same text. Checking first leaves "this" and currentObject untouched.
    if (budgets.stoppedScripts.count(code)) return false;
    const int top = lua_gettop(state);
    SetGlobal("this", object);
    currentObject = object;
    // Text only: a level file could carry crafted bytecode.
    int status = luaL_loadbufferx(state, code.data(), code.size(), code.c_str(), "t");
    if (status == LUA_OK) status = Script::RunProtected(state, 0, 0);
    if (status != LUA_OK) {
        const char* message = lua_tostring(state, -1);
        // A chunk that fails to compile gives LUA_ERRSYNTAX, so it is not judged by how an earlier
        // run ended.
        const bool stopped = status == LUA_ERRRUN && Script::LastRunWasStopped(state);
        if (stopped) budgets.stoppedScripts.insert(code);
        std::fprintf(stderr, "-- %s%s\n", message ? message : "(error object is not a string)",
                     stopped ? "; this script will not run again" : "");
        std::fflush(stderr);
    }
    // Dropped only after printing, since message points into a string that the stack keeps alive.
    lua_settop(state, top);
    return status == LUA_OK;
}

void CScriptManager::SetGlobalObject(const char* name, void* object, Script::ClassId id, const std::string& nativeName)
{
    if (!state) return;
    SGlobalRequest request{name, object, id, &nativeName};
    lua_pushcfunction(state, SetGlobalProtected);
    lua_pushlightuserdata(state, &request);
    if (lua_pcall(state, 1, 0, 0) != LUA_OK) {
        Info("Script global %s: %s", name, lua_tostring(state, -1));
        lua_pop(state, 1);
    }
}

bool CScriptManager::RegisterClasses(void (*registration)(lua_State*))
{
    if (!state) return false;
    lua_pushcfunction(state, RegisterProtected);
    lua_pushlightuserdata(state, reinterpret_cast<void*>(registration));
    if (lua_pcall(state, 1, 0, 0) == LUA_OK) return true;
    Info("Script classes: %s", lua_tostring(state, -1));
    lua_pop(state, 1);
    return false;
}

void CScriptManager::SetMemoryLimit(size_t bytes)
{
    // Without a state the value is dropped, not kept for a later Init; the other two limits behave
    // alike.
    if (state) Script::StateOf(state).memoryLimit = bytes;
}

void CScriptManager::SetInstructionLimit(long long instructions)
{
    if (state) Script::StateOf(state).instructionLimit = instructions;
}

void CScriptManager::SetTimeLimit(double seconds)
{
    if (state) Script::StateOf(state).timeLimitSeconds = seconds;
}

} // namespace Xal
