/*
 * Sets up the registry tables behind the script bindings, files values under nested names and
 * builds the descriptions of tables and classes. OpenBindingLibrary comes first, because the other
 * functions reach their tables through references it stores in the script state. Namespace tables
 * raise an error on ordinary writes to new keys, so this code fills them with raw sets.
 */
#include "Engine/script/Namespace.h"

#include "Engine/script/Lua.h"
#include "Engine/script/ScriptState.h"
#include "Engine/script/SlbFunctions.h"

#include <cstdarg>
#include <cstdio>

namespace Xal::Script {

namespace {

int TableNewIndex(lua_State* L) { return luaL_error(L, "(%p)__newindex metamethod not implemented", lua_topointer(L, 1)); }
int TableCall(lua_State* L) { return luaL_error(L, "(%p)__call metamethod not implemented", lua_topointer(L, 1)); }
int TableCollect(lua_State* L) { return luaL_error(L, "(%p) __gc metamethod not implemented", lua_topointer(L, 1)); }

std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string Format(const char* format, ...)
{
    // Each formatted piece is cut at 511 characters. Callers append the pieces to a string, so the
    // limit holds per piece and not for the whole text.
    char line[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    return line;
}

// "Table(address) [name] with keys:" and one line per key.
int TableToString(lua_State* L)
{
    // Names are found by table identity; a table without an entry prints empty brackets.
    lua_rawgeti(L, LUA_REGISTRYINDEX, StateOf(L).referencesRef);
    lua_pushvalue(L, 1);
    lua_rawget(L, -2);
    std::string text = Format("Table(%p) [%s] with keys:", lua_topointer(L, 1), lua_isstring(L, -1) ? lua_tostring(L, -1) : "");
    lua_pop(L, 2);
    lua_pushnil(L);
    while (lua_next(L, 1)) {
        // lua_tostring would change a number key into a string in place and confuse the next
        // lua_next, so other keys show only their type.
        const char* key = lua_type(L, -2) == LUA_TSTRING ? lua_tostring(L, -2) : luaL_typename(L, -2);
        text += Format("\n\t%s -> %p [%s]", key, lua_topointer(L, -1), luaL_typename(L, -1));
        lua_pop(L, 1);
    }
    lua_pushlstring(L, text.data(), text.size());
    return 1;
}

// A plain registry table with the default metamethods, named for its description.
void NewRegistryTable(lua_State* L, const std::string& name)
{
    lua_newtable(L);
    lua_newtable(L);
    lua_pushcfunction(L, TableNewIndex);
    lua_setfield(L, -2, "__newindex");
    lua_pushcfunction(L, TableCall);
    lua_setfield(L, -2, "__call");
    lua_pushcfunction(L, TableToString);
    lua_setfield(L, -2, "__tostring");
    lua_setmetatable(L, -2);
    // __gc after the metatable is set: registry tables live as long as the state.
    lua_getmetatable(L, -1);
    // Lua 5.2 marks a table for finalization only if __gc is present when the metatable is set.
    // Added afterwards, TableCollect is not run by the collector; set earlier, it would raise
    // during collection.
    lua_pushcfunction(L, TableCollect);
    lua_setfield(L, -2, "__gc");
    lua_pop(L, 1);
    // Keys in this table are weak, so naming a table does not keep it alive.
    lua_rawgeti(L, LUA_REGISTRYINDEX, StateOf(L).referencesRef);
    lua_pushvalue(L, -2);
    lua_pushstring(L, name.c_str());
    lua_rawset(L, -3);
    lua_pop(L, 1);
}

void NewWeakTable(lua_State* L, const char* mode)
{
    lua_newtable(L);
    lua_newtable(L);
    lua_pushstring(L, mode);
    lua_setfield(L, -2, "__mode");
    lua_setmetatable(L, -2);
}

} // namespace

void OpenBindingLibrary(lua_State* L)
{
    SScriptState& state = StateOf(L);
    lua_pushlightuserdata(L, &state.classes);
    lua_setfield(L, LUA_REGISTRYINDEX, "SLB::Manager");
    NewWeakTable(L, "v");
    // luaL_ref pops what it stores, so the copy lets one table be reached both by name and by
    // number.
    lua_pushvalue(L, -1);
    lua_setfield(L, LUA_REGISTRYINDEX, "SLB_Objects");
    state.objectsRef = luaL_ref(L, LUA_REGISTRYINDEX);
    NewWeakTable(L, "k");
    lua_pushvalue(L, -1);
    lua_setfield(L, LUA_REGISTRYINDEX, "SLB_References");
    state.referencesRef = luaL_ref(L, LUA_REGISTRYINDEX);

    // Must follow the line that sets referencesRef, since NewRegistryTable records the name there.
    NewRegistryTable(L, "SLB");
    state.namespaceRef = luaL_ref(L, LUA_REGISTRYINDEX);

    PushSlbTable(L);
    // Names missing from the SLB table itself are looked up in the namespace through __index.
    lua_newtable(L);
    lua_rawgeti(L, LUA_REGISTRYINDEX, state.namespaceRef);
    lua_setfield(L, -2, "__index");
    lua_setmetatable(L, -2);
    lua_setglobal(L, "SLB");
}

void SetInNamespace(lua_State* L, const std::string& name)
{
    // An absolute index stays valid while tables are pushed above the value.
    const int value = lua_gettop(L);
    lua_rawgeti(L, LUA_REGISTRYINDEX, StateOf(L).namespaceRef);
    size_t start = 0;
    // For "A::B::C" the first pass enters or makes "A", the second "A::B" (start 3, separator 4),
    // and the value is then stored there under "C".
    for (size_t separator; (separator = name.find("::", start)) != std::string::npos; start = separator + 2) {
        const std::string part = name.substr(start, separator - start);
        lua_pushlstring(L, part.data(), part.size());
        lua_rawget(L, -2);
        // An existing table is entered as it is, so a class table can hold nested names. Anything
        // else under that key, nil included, is replaced by a new table.
        if (!lua_istable(L, -1)) {
            lua_pop(L, 1);
            NewRegistryTable(L, name.substr(0, separator));
            lua_pushlstring(L, part.data(), part.size());
            lua_pushvalue(L, -2);
            lua_rawset(L, -4);
        }
        // Drops the parent, leaving just the current table above the value.
        lua_remove(L, -2);
    }
    const std::string last = name.substr(start);
    lua_pushlstring(L, last.data(), last.size());
    lua_pushvalue(L, value);
    lua_rawset(L, -3);
    lua_settop(L, value - 1);
}

void DescribeClass(lua_State* L, const SClassInfo& info)
{
    std::string text = Format("Class(%s) [%s]", info.name.c_str(), info.nativeName.c_str());
    for (const SBaseClass& base : info.bases)
        text += Format("\n\tinherits from %s (%p)", base.info->name.c_str(), static_cast<const void*>(base.info));
    for (const SFunctionInfo& function : info.functions) {
        text += Format("\n\tfunction (%s) [%s]", function.name.c_str(), function.kind.c_str());
        int position = 0;
        for (const auto& [type, kind] : function.arguments)
            text += Format("\n\t\t[%d] (%s) [%s]", ++position, type.c_str(), kind.c_str());
    }
    lua_rawgeti(L, LUA_REGISTRYINDEX, info.classTableRef);
    lua_pushnil(L);
    while (lua_next(L, -2)) {
        // C functions are left out, and so are keys that are not strings, which lua_tostring could
        // convert during the walk.
        if (lua_type(L, -2) == LUA_TSTRING && !lua_iscfunction(L, -1))
            text += Format("\n\t%s -> %p [%s] [%s]", lua_tostring(L, -2), lua_topointer(L, -1), luaL_typename(L, -1),
                           lua_type(L, -1) == LUA_TSTRING || lua_type(L, -1) == LUA_TNUMBER ? lua_tostring(L, -1) : "");
        // The key stays on the stack because lua_next continues from it.
        lua_pop(L, 1);
    }
    lua_pop(L, 1);
    lua_pushlstring(L, text.data(), text.size());
}

} // namespace Xal::Script
