#include "Engine/script/Sandbox.h"

#include "Engine/script/Lua.h"
#include "Engine/script/PatternMatch.h"
#include "Engine/script/ScriptState.h"

namespace Xal::Script {

namespace {

// load(chunk [, name [, mode [, env]]]) with the mode always "t".
int LoadText(lua_State* L)
{
    const int given = lua_gettop(L);
    if (given < 3) lua_settop(L, 3); // an absent env must stay absent: nil would become _ENV
    lua_pushliteral(L, "t");
    lua_replace(L, 3);
    lua_pushvalue(L, lua_upvalueindex(1));
    lua_insert(L, 1);
    lua_call(L, given < 3 ? 3 : given, LUA_MULTRET);
    return lua_gettop(L);
}

// setmetatable that refuses __gc: Lua runs finalizers with hooks off, where a loop would
// hang the frame, or the quit, past every budget.
int SetMetatableWithoutFinalizer(lua_State* L)
{
    if (lua_istable(L, 2)) {
        lua_getfield(L, 2, "__gc");
        const bool finalizer = !lua_isnil(L, -1);
        lua_pop(L, 1);
        if (finalizer) return luaL_error(L, "setmetatable: finalizers (__gc) are not available to scripts");
    }
    lua_pushvalue(L, lua_upvalueindex(1));
    lua_insert(L, 1);
    lua_call(L, lua_gettop(L) - 1, LUA_MULTRET);
    return lua_gettop(L);
}

// string.rep that refuses before it starts what the memory limit would refuse at the end,
// and does no work for an empty result (an empty text repeated 10^15 times loops in C).
int RepeatWithinMemory(lua_State* L)
{
    size_t length = 0, separatorLength = 0;
    luaL_checklstring(L, 1, &length);
    const lua_Number times = luaL_checknumber(L, 2);
    luaL_optlstring(L, 3, "", &separatorLength);
    if (!(times >= 1) || length + separatorLength == 0) {
        lua_pushliteral(L, "");
        return 1;
    }
    const SScriptState& state = StateOf(L);
    const double bytes = double(length + separatorLength) * times;
    if (bytes > double(state.memoryLimit))
        return luaL_error(L, "string.rep: a result of %.0f bytes is past the scripts' memory limit", bytes);
    lua_pushvalue(L, lua_upvalueindex(1));
    lua_insert(L, 1);
    lua_call(L, lua_gettop(L) - 1, 1);
    return 1;
}

// table.sort without a Lua comparison runs in C, where no budget reaches it.
constexpr lua_Number kMaxNativeSortLength = 1 << 20;

int SortWithinBudget(lua_State* L)
{
    luaL_checktype(L, 1, LUA_TTABLE);
    if (lua_isnoneornil(L, 2) && lua_Number(lua_rawlen(L, 1)) > kMaxNativeSortLength)
        return luaL_error(L, "table.sort: %d entries without a comparison function; at most %d",
                          int(lua_rawlen(L, 1)), int(kMaxNativeSortLength));
    lua_pushvalue(L, lua_upvalueindex(1));
    lua_insert(L, 1);
    lua_call(L, lua_gettop(L) - 1, 0);
    return 0;
}

// Replaces table[name] with function, which gets the original as its upvalue.
void Wrap(lua_State* L, const char* table, const char* name, lua_CFunction function)
{
    if (table) lua_getglobal(L, table);
    else lua_pushglobaltable(L);
    lua_getfield(L, -1, name);
    lua_pushcclosure(L, function, 1);
    lua_setfield(L, -2, name);
    lua_pop(L, 1);
}

void Remove(lua_State* L, const char* name)
{
    lua_pushnil(L);
    lua_setglobal(L, name);
}

} // namespace

void OpenSandboxedLibraries(lua_State* L)
{
    static const luaL_Reg libraries[] = {
        {"_G", luaopen_base},           {LUA_MATHLIBNAME, luaopen_math}, {LUA_STRLIBNAME, luaopen_string},
        {LUA_TABLIBNAME, luaopen_table}, {LUA_COLIBNAME, luaopen_coroutine}, {LUA_BITLIBNAME, luaopen_bit32},
        {LUA_OSLIBNAME, luaopen_os}};
    for (const luaL_Reg& library : libraries) {
        luaL_requiref(L, library.name, library.func, 1);
        lua_pop(L, 1);
    }
    // Of os, only the clock and the calendar.
    lua_getglobal(L, LUA_OSLIBNAME);
    lua_createtable(L, 0, 3);
    for (const char* kept : {"time", "clock", "date"}) {
        lua_getfield(L, -2, kept);
        lua_setfield(L, -2, kept);
    }
    lua_setglobal(L, LUA_OSLIBNAME);
    lua_pop(L, 1);
    lua_getfield(L, LUA_REGISTRYINDEX, "_LOADED");
    lua_getglobal(L, LUA_OSLIBNAME);
    lua_setfield(L, -2, LUA_OSLIBNAME);
    lua_pop(L, 1);

    // package is never opened, so require and module do not exist.
    for (const char* name : {"dofile", "loadfile"}) Remove(L, name);
    Wrap(L, nullptr, "load", LoadText);
    lua_getglobal(L, "loadstring");
    const bool hasLoadString = !lua_isnil(L, -1);
    lua_pop(L, 1);
    if (hasLoadString) Wrap(L, nullptr, "loadstring", LoadText);
    Wrap(L, nullptr, "setmetatable", SetMetatableWithoutFinalizer);
    Wrap(L, LUA_STRLIBNAME, "rep", RepeatWithinMemory);
    Wrap(L, LUA_TABLIBNAME, "sort", SortWithinBudget);
    OpenTimedPatternMatching(L);
}

} // namespace Xal::Script
