#pragma once

#include "Engine/script/Handle.h"
#include "Engine/script/Lua.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <type_traits>

namespace Xal::Script {

// Number conversions at the boundary: toward zero, NaN as 0, out-of-range values held at
// the ends, so that no script value reaches undefined behaviour.
int64_t NumberToInt64(double value);
double CheckNumber(lua_State* L, int index, int position);
// A string argument; one of kChargedTextBytes or more is charged to the object the function
// was called on (see ChargeText).
constexpr size_t kChargedTextBytes = size_t(64) << 10;
const char* CheckString(lua_State* L, int index, int position, size_t* length);

// Reading one argument of type T from the stack: Read(L, stack index, argument number)
// and Fits(L, stack index) for choosing among constructors.
template <typename T, typename = void>
struct Arg {
    // A registered class by value or reference: a handle is required.
    static T& Read(lua_State* L, int index, int position)
    {
        return *static_cast<T*>(CheckObject(L, index, position, ClassIdOf<T>(), false));
    }
    static bool Fits(lua_State* L, int index) { return IsObjectOf(L, index, ClassIdOf<T>()); }
    static const char* Kind() { return "object"; }
};

template <typename T>
struct Arg<T*, std::enable_if_t<!std::is_same_v<std::remove_const_t<T>, char>>> {
    // A pointer of a registered class: a handle or nil.
    using Bare = std::remove_const_t<T>;
    static T* Read(lua_State* L, int index, int position)
    {
        return static_cast<T*>(CheckObject(L, index, position, ClassIdOf<Bare>(), true));
    }
    static bool Fits(lua_State* L, int index) { return lua_isnil(L, index) || IsObjectOf(L, index, ClassIdOf<Bare>()); }
    static const char* Kind() { return "object"; }
};

template <>
struct Arg<bool> {
    static bool Read(lua_State* L, int index, int) { return lua_toboolean(L, index) != 0; }
    static bool Fits(lua_State*, int) { return true; }
    static const char* Kind() { return "bool"; }
};

template <typename T>
struct Arg<T, std::enable_if_t<std::is_floating_point_v<T>>> {
    static T Read(lua_State* L, int index, int position) { return static_cast<T>(CheckNumber(L, index, position)); }
    static bool Fits(lua_State* L, int index) { return lua_type(L, index) == LUA_TNUMBER; }
    static const char* Kind() { return "number"; }
};

template <typename T>
struct Arg<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
    // Wider values wrap as the C conversion to an unsigned type would.
    static T Read(lua_State* L, int index, int position)
    {
        return static_cast<T>(NumberToInt64(CheckNumber(L, index, position)));
    }
    static bool Fits(lua_State* L, int index) { return lua_type(L, index) == LUA_TNUMBER; }
    static const char* Kind() { return "int"; }
};

template <>
struct Arg<std::string> {
    static std::string Read(lua_State* L, int index, int position)
    {
        size_t length = 0;
        const char* text = CheckString(L, index, position, &length);
        return std::string(text, length);
    }
    static bool Fits(lua_State* L, int index) { return lua_type(L, index) == LUA_TSTRING; }
    static const char* Kind() { return "string"; }
};

template <>
struct Arg<const char*> {
    static const char* Read(lua_State* L, int index, int position) { return CheckString(L, index, position, nullptr); }
    static bool Fits(lua_State* L, int index) { return lua_type(L, index) == LUA_TSTRING; }
    static const char* Kind() { return "string"; }
};

// Any value as an untyped pointer (event data): the object of a handle, a light
// userdata, or null for everything else.
template <>
struct Arg<void*> {
    static void* Read(lua_State* L, int index, int);
    static bool Fits(lua_State*, int) { return true; }
    static const char* Kind() { return "any"; }
};

template <typename P>
using ArgOf = Arg<std::remove_cvref_t<P>>;

// A result that hands a new object to the script: the handle owns it (a queue made for
// the script and not yet attached anywhere).
template <typename T>
struct Owned {
    T* object = nullptr;
};

template <typename T>
struct IsOwned : std::false_type {};
template <typename T>
struct IsOwned<Owned<T>> : std::true_type {};

// Pushing one result.
template <typename R>
int PushResult(lua_State* L, R&& value)
{
    using T = std::remove_cvref_t<R>;
    if constexpr (IsOwned<T>::value) {
        using Class = std::remove_cv_t<decltype(*value.object)>;
        using Bare = std::remove_cvref_t<Class>;
        PushNewObject(L, value.object, ClassIdOf<Bare>(), NativeNameOf<Bare>());
    } else if constexpr (std::is_same_v<T, bool>) {
        lua_pushboolean(L, value ? 1 : 0);
    } else if constexpr (std::is_arithmetic_v<T>) {
        lua_pushnumber(L, static_cast<lua_Number>(value));
    } else if constexpr (std::is_same_v<T, std::string>) {
        lua_pushlstring(L, value.data(), value.size());
    } else if constexpr (std::is_same_v<T, const char*> || std::is_same_v<T, char*>) {
        lua_pushstring(L, value);
    } else if constexpr (std::is_pointer_v<T>) {
        using Class = std::remove_cv_t<std::remove_pointer_t<T>>;
        PushPointer(L, const_cast<Class*>(value), ClassIdOf<Class>(), NativeNameOf<Class>());
    } else {
        PushCopy(L, &value, ClassIdOf<T>(), NativeNameOf<T>());
    }
    return 1;
}

} // namespace Xal::Script
