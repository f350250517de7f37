#include "Engine/script/SlbFunctions.h"

#include "Engine/script/Handle.h"
#include "Engine/script/Lua.h"
#include "Engine/script/ScriptState.h"

#include <cstdint>

namespace Xal::Script {

namespace {

// SLB.type(h): the class name of a handle, nothing for other values.
int TypeOf(lua_State* L)
{
    const SHandle* handle = ToHandle(L, 1);
    if (!handle) return 0;
    lua_pushstring(L, handle->info->name.c_str());
    return 1;
}

// SLB.copy(h): an owned copy.
int Copy(lua_State* L)
{
    const SHandle* handle = ToLiveHandle(L, 1);
    if (!handle) return 0;
    PushCopy(L, handle->object, handle->info->id, handle->info->name);
    return 1;
}

// SLB.rawptr(h): the object's address as a number.
int RawPointer(lua_State* L)
{
    const SHandle* handle = ToLiveHandle(L, 1);
    if (!handle) return 0;
    lua_pushnumber(L, static_cast<lua_Number>(reinterpret_cast<uintptr_t>(handle->object)));
    return 1;
}

// SLB.isA(h, class): class given as a class table or a class name.
int IsA(lua_State* L)
{
    if (lua_gettop(L) != 2) return luaL_error(L, "Invalid number of arguments (instance, class)");
    const SHandle* handle = ToHandle(L, 1);
    const SClassInfo* target = nullptr;
    if (lua_type(L, 2) == LUA_TSTRING) {
        target = StateOf(L).classes.FindByName(lua_tostring(L, 2));
    } else if (lua_getmetatable(L, 2)) {
        lua_getfield(L, -1, "__class_ptr");
        target = static_cast<const SClassInfo*>(lua_touserdata(L, -1));
        lua_pop(L, 2);
    }
    lua_pushboolean(L, handle && target && Derives(*handle->info, target->id));
    return 1;
}

// SLB.allTypes(): every registered class name mapped to its class table.
int AllTypes(lua_State* L)
{
    lua_newtable(L);
    StateOf(L).classes.ForEach([L](const SClassInfo& info) {
        if (!info.IsRegistered() || info.classTableRef < 0) return;
        lua_rawgeti(L, LUA_REGISTRYINDEX, info.classTableRef);
        lua_setfield(L, -2, info.name.c_str());
    });
    return 1;
}

// The global table's __index while SLB.using is in force: every used table in order.
int GlobalLookup(lua_State* L)
{
    lua_getfield(L, LUA_REGISTRYINDEX, "SLB_using");
    const int used = lua_gettop(L);
    const int count = int(lua_rawlen(L, used));
    for (int i = 1; i <= count; ++i) {
        lua_rawgeti(L, used, i);
        lua_pushvalue(L, 2);
        lua_gettable(L, -2);
        if (!lua_isnil(L, -1)) return 1;
        lua_pop(L, 2);
    }
    return 0;
}

// SLB.using(t): the entries of t become visible as globals.
int Using(lua_State* L)
{
    luaL_checktype(L, 1, LUA_TTABLE);
    lua_getfield(L, LUA_REGISTRYINDEX, "SLB_using");
    if (lua_isnil(L, -1)) {
        lua_pop(L, 1);
        lua_pushglobaltable(L);
        if (lua_getmetatable(L, -1)) return luaL_error(L, "Can not use SLB.using, _G already has a metatable");
        lua_newtable(L);
        lua_pushcfunction(L, GlobalLookup);
        lua_setfield(L, -2, "__index");
        lua_setmetatable(L, -2);
        lua_pop(L, 1);
        lua_newtable(L);
        lua_pushvalue(L, -1);
        lua_setfield(L, LUA_REGISTRYINDEX, "SLB_using");
    }
    lua_pushvalue(L, 1);
    lua_rawseti(L, -2, int(lua_rawlen(L, -2)) + 1);
    return 0;
}

} // namespace

void PushSlbTable(lua_State* L)
{
    static const luaL_Reg functions[] = {
        {"type", TypeOf},   {"copy", Copy},   {"using", Using}, {"rawptr", RawPointer},
        {"isA", IsA},       {"allTypes", AllTypes}, {nullptr, nullptr},
    };
    luaL_newlib(L, functions);
}

} // namespace Xal::Script
