#pragma once

#include "Engine/script/ClassInfo.h"

#include <cstdint>
#include <memory>

struct lua_State;

namespace Xal::Script {

// What a Lua handle holds. An owned handle deletes its object when collected; a handle of
// a class with a life signal refuses use once the object is gone.
struct SHandle {
    static constexpr uint32_t kMagic = 0x534C4248u;

    uint32_t magic = kMagic;
    bool owned = false;
    void* object = nullptr;
    const SClassInfo* info = nullptr;
    std::shared_ptr<const bool> alive;
    // For an object without a life signal: cleared when the handle is collected, which
    // ends the object's charge against the scripts' memory limit.
    std::shared_ptr<bool> charge;

    bool IsAlive() const { return object && (!alive || *alive); }
};

// The handle at index, or null for any other value.
SHandle* ToHandle(lua_State* L, int index);
// The live handle at index; a handle whose object is gone raises the use-after-delete error.
SHandle* ToLiveHandle(lua_State* L, int index);

// A pointer from native code: a handle that does not own it (the same handle again while
// the script still holds one), nil for null. Errors name nativeName when the class is
// not registered.
void PushPointer(lua_State* L, void* object, ClassId id, const std::string& nativeName);
// A new object the handle owns.
SHandle* PushOwned(lua_State* L, void* object, const SClassInfo& info);
// Charges bytes against the scripts' memory limit for as long as the object of handle lives
// (or, for an object without a life signal, as long as handle does).
void ChargeObject(lua_State* L, SHandle& handle, size_t bytes);
// Charges a text of length bytes, argument position of the native function running, to the
// object the function was called on, when it keeps such texts alive (a long name, a label).
void ChargeText(lua_State* L, size_t length, int position);
// A new object the script owns from now on (nil for null).
void PushNewObject(lua_State* L, void* object, ClassId id, const std::string& nativeName);
// An owned copy of value.
void PushCopy(lua_State* L, const void* value, ClassId id, const std::string& nativeName);

// The object argument at index (argument number position), converted to class expected.
// nil gives null when allowNil, else the type error.
void* CheckObject(lua_State* L, int index, int position, ClassId expected, bool allowNil);
// True when index holds a handle of expected (or a class derived from it).
bool IsObjectOf(lua_State* L, int index, ClassId expected);
// The object a method was called on (stack index 1), converted to the method's class.
void* CheckSelf(lua_State* L, ClassId expected);
void CheckArgumentCount(lua_State* L, int given, int expected);

// The class name for messages: the script name when registered, else the native one.
std::string ClassNameFor(lua_State* L, ClassId id, const std::string& nativeName);

} // namespace Xal::Script
