#include "Engine/script/ClassTables.h"

#include "Engine/script/Handle.h"
#include "Engine/script/Lua.h"
#include "Engine/script/Namespace.h"
#include "Engine/script/ScriptState.h"
#include "Engine/script/Thunks.h"

#include <cstdlib>

namespace Xal::Script {

namespace {

// What an engine object (a class with a life signal) costs beyond its own size: its
// containers, names, draw data. Values (vectors, colours) cost their size.
constexpr size_t kObjectOverheadBytes = 512;

const SClassInfo& InfoUpvalue(lua_State* L)
{
    return *static_cast<const SClassInfo*>(lua_touserdata(L, lua_upvalueindex(2)));
}

// Looks key (stack top) up in the class table of info and then in its bases, in order.
// Leaves the value (or nil) on the stack.
void LookupMember(lua_State* L, const SClassInfo& info)
{
    lua_rawgeti(L, LUA_REGISTRYINDEX, info.classTableRef);
    lua_pushvalue(L, -2);
    lua_rawget(L, -2);
    lua_remove(L, -2);
    if (!lua_isnil(L, -1)) return;
    for (const SBaseClass& base : info.bases) {
        if (base.info->classTableRef < 0) continue;
        lua_pop(L, 1);
        LookupMember(L, *base.info);
        if (!lua_isnil(L, -1)) return;
    }
}

// The property of that name in the class or a base, with object converted to its class.
const SProperty* FindProperty(const SClassInfo& info, const char* name, void*& object)
{
    if (const auto it = info.properties.find(name); it != info.properties.end()) return &it->second;
    for (const SBaseClass& base : info.bases) {
        void* converted = base.toBase(object);
        if (const SProperty* found = FindProperty(*base.info, name, converted)) {
            object = converted;
            return found;
        }
    }
    return nullptr;
}

// h.key: the remembered answer, the class's members, its bases' members, a property.
int Index(lua_State* L)
{
    lua_settop(L, 2);
    lua_pushvalue(L, 2);
    lua_rawget(L, lua_upvalueindex(1));
    if (!lua_isnil(L, -1)) return 1;
    lua_pop(L, 1);

    const SClassInfo& info = InfoUpvalue(L);
    lua_pushvalue(L, 2);
    LookupMember(L, info);
    if (!lua_isnil(L, -1)) {
        lua_pushvalue(L, 2);
        lua_pushvalue(L, -2);
        lua_rawset(L, lua_upvalueindex(1));
        return 1;
    }
    if (lua_type(L, 2) != LUA_TSTRING) return 1;
    SHandle* handle = ToLiveHandle(L, 1);
    void* object = handle ? handle->object : nullptr;
    const SClassInfo& owner = handle ? *handle->info : info;
    const SProperty* property = FindProperty(owner, lua_tostring(L, 2), object);
    if (!property) return 1;
    if (!handle) luaL_error(L, "Properties can not be accessed directly");
    if (!property->get) luaL_error(L, "Invalid property read");
    property->get(L, object);
    return 1;
}

// The cache's own __index for classes without properties: a key met for the first time
// is looked up in the class and its bases and remembered.
int IndexMember(lua_State* L)
{
    lua_settop(L, 2);
    LookupMember(L, InfoUpvalue(L));
    if (!lua_isnil(L, -1)) {
        lua_pushvalue(L, 2);
        lua_pushvalue(L, -2);
        lua_rawset(L, 1);
    }
    return 1;
}

// h.key = value: a property's setter.
int NewIndex(lua_State* L)
{
    SHandle* handle = ToLiveHandle(L, 1);
    if (handle && lua_type(L, 2) == LUA_TSTRING) {
        void* object = handle->object;
        if (const SProperty* property = FindProperty(*handle->info, lua_tostring(L, 2), object)) {
            if (!property->set) luaL_error(L, "Invalid property write");
            property->set(L, object, 3);
            return 0;
        }
    }
    return luaL_error(L, "(%p)__newindex metamethod not implemented", lua_topointer(L, 1));
}

// Class(arguments): the constructor whose argument count and types suit, as a new owned handle.
int Construct(lua_State* L)
{
    const SClassInfo& info = InfoUpvalue(L);
    if (!info.IsRegistered()) return luaL_error(L, "Class %s is not avaliable!", info.nativeName.c_str());
    if (info.constructors.empty())
        return luaL_error(L, "ClassInfo '%s' is abstract ( or doesn't have a constructor ) ", info.name.c_str());
    const int given = lua_gettop(L) - 1;
    const SConstructor* chosen = nullptr;
    for (const SConstructor& candidate : info.constructors) {
        if (candidate.arity == SConstructor::kAnyCount) {
            chosen = &candidate;
            break;
        }
        if (candidate.arity != given) continue;
        if (!chosen) chosen = &candidate; // its own checks report what is wrong
        if (candidate.fits(L, 2)) {
            chosen = &candidate;
            break;
        }
    }
    if (!chosen) CheckArgumentCount(L, given, info.constructors.front().arity);
    // The object and the texts it is made from live outside the Lua heap: they count
    // against the scripts' memory limit until the object is gone.
    size_t bytes = info.instanceSize + (info.watch ? kObjectOverheadBytes : 0);
    for (int index = 2; index <= lua_gettop(L); ++index)
        if (lua_type(L, index) == LUA_TSTRING) bytes += lua_rawlen(L, index);
    ReserveNativeMemory(L, bytes);
    void* object = chosen->make(L, 2);
    SHandle* handle = PushOwned(L, object, info);
    ChargeObject(L, *handle, bytes);
    return 1;
}

int Collect(lua_State* L)
{
    SHandle* handle = ToHandle(L, 1);
    if (!handle) return luaL_error(L, "SLB check ERROR: __garbageCollector called on a no-instance value");
    // A handle that owns an object some native owner already deleted must not delete it again.
    if (handle->owned && handle->IsAlive() && handle->info->destroy) handle->info->destroy(handle->object);
    handle->alive.reset();
    if (handle->charge) *handle->charge = false;
    handle->charge.reset();
    handle->object = nullptr;
    handle->magic = 0;
    return 0;
}

int Equal(lua_State* L)
{
    const SHandle* a = ToLiveHandle(L, 1);
    const SHandle* b = ToLiveHandle(L, 2);
    if (!a || !a->info->equal) return luaL_error(L, "__eq metamethod called but no implementation was given");
    void* other = b ? ConvertTo(b->object, *b->info, a->info->id) : nullptr;
    lua_pushboolean(L, other && a->info->equal(a->object, other));
    return 1;
}

int ToString(lua_State* L)
{
    if (const SHandle* handle = ToHandle(L, 1)) {
        if (handle->IsAlive()) lua_pushfstring(L, "%s (%p)", handle->info->name.c_str(), handle->object);
        else lua_pushfstring(L, "%s (deleted)", handle->info->name.c_str());
        return 1;
    }
    DescribeClass(L, InfoUpvalue(L));
    return 1;
}

void SetClosure(lua_State* L, int metatable, const char* name, lua_CFunction function, const SClassInfo& info,
                int cache)
{
    lua_pushvalue(L, cache);
    lua_pushlightuserdata(L, const_cast<SClassInfo*>(&info));
    lua_pushcclosure(L, function, 2);
    lua_setfield(L, metatable, name);
}

} // namespace

void RegisterClassTables(lua_State* L, SClassInfo& info)
{
    if (info.metatableRef >= 0) return;
    lua_newtable(L);
    const int classTable = lua_gettop(L);
    lua_newtable(L);
    const int metatable = lua_gettop(L);
    lua_newtable(L);
    const int cache = lua_gettop(L);
    lua_pushvalue(L, cache);
    lua_setfield(L, metatable, "__indexCache");
    // Method lookups go straight to the cache table, with no native call once a name has
    // been met; a class with properties switches to the Index function (UsePropertyLookup).
    lua_pushvalue(L, cache);
    lua_setfield(L, metatable, "__index");
    lua_newtable(L);
    SetClosure(L, lua_gettop(L), "__index", IndexMember, info, cache);
    lua_setmetatable(L, cache);
    SetClosure(L, metatable, "__newindex", NewIndex, info, cache);
    SetClosure(L, metatable, "__tostring", ToString, info, cache);
    SetClosure(L, metatable, "__call", Construct, info, cache);
    lua_pushcfunction(L, Equal);
    lua_setfield(L, metatable, "__eq");
    lua_pushlightuserdata(L, &info);
    lua_setfield(L, metatable, "__class_ptr");
    lua_pushvalue(L, classTable);
    lua_setfield(L, metatable, "__back_reference");
    // The class table shares the metatable; __gc comes afterwards so that the class table
    // itself is never queued for collection as if it were a handle.
    lua_pushvalue(L, metatable);
    lua_setmetatable(L, classTable);
    lua_pushcfunction(L, Collect);
    lua_setfield(L, metatable, "__gc");
    // Scripts see no metatable: through it they could call __gc on a live handle, read
    // __class_ptr, or change the class for every later script.
    lua_pushboolean(L, 0);
    lua_setfield(L, metatable, "__metatable");
    lua_pushvalue(L, metatable);
    info.metatableRef = luaL_ref(L, LUA_REGISTRYINDEX);
    lua_pushvalue(L, classTable);
    info.classTableRef = luaL_ref(L, LUA_REGISTRYINDEX);
    lua_pushvalue(L, classTable);
    SetInNamespace(L, info.name);
    lua_settop(L, classTable - 1);
}

void UsePropertyLookup(lua_State* L, const SClassInfo& info)
{
    lua_rawgeti(L, LUA_REGISTRYINDEX, info.metatableRef);
    const int metatable = lua_gettop(L);
    lua_getfield(L, metatable, "__indexCache");
    SetClosure(L, metatable, "__index", Index, info, lua_gettop(L));
    lua_settop(L, metatable - 1);
}

void TransferOwnership(lua_State* L, int index, bool adopt, int results)
{
    if (!adopt && results == 1 && lua_isboolean(L, -1) && !lua_toboolean(L, -1)) return;
    SHandle* handle = ToHandle(L, index);
    const SHandle* self = ToHandle(L, 1);
    if (!handle || !handle->IsAlive() || (self && self->object == handle->object)) return;
    handle->owned = !adopt;
}

[[noreturn]] void RaiseNativeError(lua_State* L, const char* what)
{
    luaL_error(L, "%s", what);
    std::abort(); // not reached: luaL_error does not return
}

} // namespace Xal::Script
