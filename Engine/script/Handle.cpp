/*
 * Wraps native objects in Lua userdata and turns script arguments back into native pointers.
 * Pushing builds a handle with the class metatable and files it by object address in a registry
 * table; PushPointer looks there first, while the owning pushes make a fresh handle. Reading
 * recognises a handle by size and magic, tests that its object lives and converts the pointer to
 * the expected class. Bad classes and arguments raise Lua errors, so nothing after a luaL_error
 * runs.
 */
#include "Engine/script/Handle.h"

#include "Engine/script/Lua.h"
#include "Engine/script/ScriptState.h"

#include <new>

namespace Xal::Script {

namespace {

// Leaves the new userdata on top of the stack. The handle keeps the address of info, so the class
// record has to outlive it.
SHandle* NewHandle(lua_State* L, void* object, const SClassInfo& info, bool owned)
{
    // Lua owns the block and the handle is built in place: freeing the block alone does not run
    // the destructors of the shared_ptr members.
    auto* handle = new (lua_newuserdata(L, sizeof(SHandle))) SHandle();
    handle->object = object;
    handle->info = &info;
    handle->owned = owned;
    // Without a watch function alive stays empty, and IsAlive then tests nothing but the object
    // pointer.
    if (info.watch) handle->alive = info.watch(object);
    lua_rawgeti(L, LUA_REGISTRYINDEX, info.metatableRef);
    lua_setmetatable(L, -2);
    return handle;
}

// Remembers the handle on top of the stack as the one of its object.
void RememberHandle(lua_State* L, void* object)
{
    lua_rawgeti(L, LUA_REGISTRYINDEX, StateOf(L).objectsRef);
    lua_pushlightuserdata(L, object);
    // With the table and the key pushed above it, the handle now sits at -3. The raw set replaces
    // an earlier entry for the same address.
    lua_pushvalue(L, -3);
    lua_rawset(L, -3);
    lua_pop(L, 1);
}

const SClassInfo& PushableClass(lua_State* L, ClassId id, const std::string& nativeName)
{
    const SClassInfo* info = StateOf(L).classes.Find(id);
    if (!info || !info->IsRegistered()) luaL_error(L, "Unknown class %s", nativeName.c_str());
    if (info->metatableRef < 0) luaL_error(L, "Can not push a ptr of class %s", nativeName.c_str());
    return *info;
}

} // namespace

SHandle* ToHandle(lua_State* L, int index)
{
    // Only full and light userdata give a pointer; a light one has no length.
    auto* handle = static_cast<SHandle*>(lua_touserdata(L, index));
    // The size is compared before magic is read, so a smaller userdata is not read past its end.
    if (!handle || lua_rawlen(L, index) != sizeof(SHandle)) return nullptr;
    return handle->magic == SHandle::kMagic ? handle : nullptr;
}

// Null means "not a handle" and leaves the error to the caller; a handle to a dead object raises
// here.
SHandle* ToLiveHandle(lua_State* L, int index)
{
    SHandle* handle = ToHandle(L, index);
    if (handle && !handle->IsAlive())
        luaL_error(L, "Object of class %s has been deleted; its handle can no longer be used",
                   handle->info->name.c_str());
    return handle;
}

void PushPointer(lua_State* L, void* object, ClassId id, const std::string& nativeName)
{
    if (!object) {
        lua_pushnil(L);
        return;
    }
    const SClassInfo& info = PushableClass(L, id, nativeName);
    // The handle the script already holds for this object, so that identity holds.
    lua_rawgeti(L, LUA_REGISTRYINDEX, StateOf(L).objectsRef);
    lua_pushlightuserdata(L, object);
    lua_rawget(L, -2);
    lua_remove(L, -2);
    // The address alone is not enough: it may be filed under another class, or have been reused
    // after the old object died. In both cases a new handle takes over the entry.
    if (const SHandle* known = ToHandle(L, -1); known && known->info == &info && known->IsAlive()) return;
    lua_pop(L, 1);
    NewHandle(L, object, info, false);
    RememberHandle(L, object);
}

SHandle* PushOwned(lua_State* L, void* object, const SClassInfo& info)
{
    // When the state has no memory left for the handle, the new object must not leak.
    struct SUntilHeld {
        void* object;
        const SClassInfo& info;
        ~SUntilHeld()
        {
            if (object && info.destroy) info.destroy(object);
        }
    } guard{object, info};
    SHandle* handle = NewHandle(L, object, info, true);
    // From here the handle owns the object. Were the guard still armed, an error in RememberHandle
    // would destroy an object that the handle also owns.
    guard.object = nullptr;
    RememberHandle(L, object);
    return handle;
}

void ChargeObject(lua_State* L, SHandle& handle, size_t bytes)
{
    std::shared_ptr<const bool> alive = handle.alive;
    if (!alive) {
        handle.charge = std::make_shared<bool>(true);
        alive = handle.charge;
    }
    // The null setter and position 0 keep this key apart from those ChargeText makes with a
    // setter.
    StateOf(L).charges.Charge({handle.object, nullptr, 0}, std::move(alive), bytes);
}

void ChargeText(lua_State* L, size_t length, int position)
{
    const SHandle* self = ToHandle(L, 1);
    if (!self || !self->alive || !self->IsAlive()) return;
    const void* setter = nullptr;
    lua_Debug frame;
    // Level 0 is the native function now running; its address tells apart texts that different
    // functions set on the same object.
    if (lua_getstack(L, 0, &frame) && lua_getinfo(L, "f", &frame)) {
        setter = lua_topointer(L, -1);
        lua_pop(L, 1);
    }
    ReserveNativeMemory(L, length);
    StateOf(L).charges.Charge({self->object, setter, position}, self->alive, length);
}

void PushNewObject(lua_State* L, void* object, ClassId id, const std::string& nativeName)
{
    if (!object) {
        lua_pushnil(L);
        return;
    }
    const SClassInfo* info = StateOf(L).classes.Find(id);
    if (!info || !info->IsRegistered()) luaL_error(L, "Unknown class %s", nativeName.c_str());
    PushOwned(L, object, *info);
}

void PushCopy(lua_State* L, const void* value, ClassId id, const std::string& nativeName)
{
    const SClassInfo* info = StateOf(L).classes.Find(id);
    if (!info || !info->IsRegistered()) luaL_error(L, "Unknown class %s", nativeName.c_str());
    if (!info->copy) luaL_error(L, "Can not push a copy of class %s", nativeName.c_str());
    // A null value is an error here, whereas PushPointer and PushNewObject turn null into nil.
    if (!value) luaL_error(L, "Can not push copy from NULL of class %s", nativeName.c_str());
    PushOwned(L, info->copy(value), *info);
}

std::string ClassNameFor(lua_State* L, ClassId id, const std::string& nativeName)
{
    const SClassInfo* info = StateOf(L).classes.Find(id);
    return info && info->IsRegistered() ? info->name : nativeName;
}

void* CheckObject(lua_State* L, int index, int position, ClassId expected, bool allowNil)
{
    if (SHandle* handle = ToLiveHandle(L, index)) {
        // A live handle of an unrelated class converts to null and falls through to the type
        // error, even with allowNil. An absent argument does too, because lua_isnil accepts an
        // actual nil and not an empty slot.
        if (void* converted = ConvertTo(handle->object, *handle->info, expected)) return converted;
    } else if (allowNil && lua_isnil(L, index)) {
        return nullptr;
    }
    const SClassInfo* info = StateOf(L).classes.Find(expected);
    luaL_error(L, "Expected object of type %s at #%d", info ? info->name.c_str() : "?", position);
    return nullptr;
}

// Does not test for life: a handle whose object is gone still matches by class, and CheckObject
// raises the deletion error later.
bool IsObjectOf(lua_State* L, int index, ClassId expected)
{
    const SHandle* handle = ToHandle(L, index);
    return handle && Derives(*handle->info, expected);
}

void* CheckSelf(lua_State* L, ClassId expected)
{
    if (SHandle* handle = ToLiveHandle(L, 1)) {
        // An exact class match needs no conversion; a derived class goes through ConvertTo.
        if (handle->info->id == expected) return handle->object;
        if (void* converted = ConvertTo(handle->object, *handle->info, expected)) return converted;
    }
    luaL_error(L, "Invalid object for this method");
    return nullptr;
}

void CheckArgumentCount(lua_State* L, int given, int expected)
{
    // The match is exact, so 3 given for 2 expected fails just as 1 does.
    if (given != expected) luaL_error(L, "Error number of arguments (given %d -> expected %d)", given, expected);
}

} // namespace Xal::Script

