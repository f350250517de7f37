#pragma once

#include "Engine/script/Arguments.h"

#include <cstring>
#include <exception>
#include <string>
#include <tuple>
#include <utility>

namespace Xal::Script {

// A native exception leaving a bound function becomes a Lua error of the script.
[[noreturn]] void RaiseNativeError(lua_State* L, const char* what);

// Reads the arguments (the first at stack index first, numbered from 1) and calls.
template <typename R, typename... A, typename Call, size_t... I>
int CallWithArguments(lua_State* L, int first, Call&& call, std::index_sequence<I...>)
{
    std::string failure;
    try {
        if constexpr (std::is_void_v<R>) {
            call(ArgOf<A>::Read(L, first + int(I), int(I) + 1)...);
            return 0;
        } else {
            return PushResult(L, call(ArgOf<A>::Read(L, first + int(I), int(I) + 1)...));
        }
    } catch (const std::exception& e) {
        failure = e.what();
    }
    RaiseNativeError(L, failure.c_str());
}

// The callable bound in a closure is kept bit for bit in its first upvalue.
template <typename F>
F UpvalueFunction(lua_State* L)
{
    F f;
    std::memcpy(static_cast<void*>(&f), lua_touserdata(L, lua_upvalueindex(1)), sizeof f);
    return f;
}

// How each kind of bound function is called: Self is the object class of a method
// (void for static functions), Arity the declared argument count.
template <typename F>
struct Thunk;

template <typename C, typename R, typename... A>
struct Thunk<R (C::*)(A...)> {
    using Self = C;
    static constexpr int Arity = sizeof...(A);
    static void Describe(SFunctionInfo::Arguments& out) { (out.push_back({NativeNameOf<std::remove_cvref_t<A>>(), ArgOf<A>::Kind()}), ...); }
    static int Call(lua_State* L)
    {
        CheckArgumentCount(L, lua_gettop(L) - 1, Arity);
        C* self = static_cast<C*>(CheckSelf(L, ClassIdOf<C>()));
        const auto f = UpvalueFunction<R (C::*)(A...)>(L);
        return CallWithArguments<R, A...>(
            L, 2, [&](auto&&... args) -> decltype(auto) { return (self->*f)(std::forward<decltype(args)>(args)...); },
            std::index_sequence_for<A...>{});
    }
};

template <typename C, typename R, typename... A>
struct Thunk<R (C::*)(A...) const> {
    using Self = C;
    static constexpr int Arity = sizeof...(A);
    static void Describe(SFunctionInfo::Arguments& out) { (out.push_back({NativeNameOf<std::remove_cvref_t<A>>(), ArgOf<A>::Kind()}), ...); }
    static int Call(lua_State* L)
    {
        CheckArgumentCount(L, lua_gettop(L) - 1, Arity);
        const C* self = static_cast<const C*>(CheckSelf(L, ClassIdOf<C>()));
        const auto f = UpvalueFunction<R (C::*)(A...) const>(L);
        return CallWithArguments<R, A...>(
            L, 2, [&](auto&&... args) -> decltype(auto) { return (self->*f)(std::forward<decltype(args)>(args)...); },
            std::index_sequence_for<A...>{});
    }
};

// A free function used as a method: its first parameter is the object (C&, const C& or C*).
template <typename S, typename R, typename... A>
struct FreeMethodThunk {
    using Self = std::remove_cvref_t<std::remove_pointer_t<S>>;
    static constexpr int Arity = sizeof...(A);
    static void Describe(SFunctionInfo::Arguments& out) { (out.push_back({NativeNameOf<std::remove_cvref_t<A>>(), ArgOf<A>::Kind()}), ...); }
    static int Call(lua_State* L)
    {
        CheckArgumentCount(L, lua_gettop(L) - 1, Arity);
        auto* self = static_cast<Self*>(CheckSelf(L, ClassIdOf<Self>()));
        const auto f = UpvalueFunction<R (*)(S, A...)>(L);
        return CallWithArguments<R, A...>(
            L, 2,
            [&](auto&&... args) -> decltype(auto) {
                if constexpr (std::is_pointer_v<S>) return f(self, std::forward<decltype(args)>(args)...);
                else return f(*self, std::forward<decltype(args)>(args)...);
            },
            std::index_sequence_for<A...>{});
    }
};

// A static function: no object, every value on the stack is an argument.
template <typename R, typename... A>
struct StaticThunk {
    static constexpr int Arity = sizeof...(A);
    static void Describe(SFunctionInfo::Arguments& out) { (out.push_back({NativeNameOf<std::remove_cvref_t<A>>(), ArgOf<A>::Kind()}), ...); }
    static int Call(lua_State* L)
    {
        CheckArgumentCount(L, lua_gettop(L), Arity);
        const auto f = UpvalueFunction<R (*)(A...)>(L);
        return CallWithArguments<R, A...>(
            L, 1, [&](auto&&... args) -> decltype(auto) { return f(std::forward<decltype(args)>(args)...); },
            std::index_sequence_for<A...>{});
    }
};

// Pushes a closure that calls f through thunk T; a second upvalue carries the argument
// position of ownership-changing methods.
template <typename T, typename F>
void PushBoundFunction(lua_State* L, F f, int position)
{
    static_assert(std::is_trivially_copyable_v<F>);
    std::memcpy(lua_newuserdata(L, sizeof f), static_cast<const void*>(&f), sizeof f);
    if (position <= 0) {
        lua_pushcclosure(L, &T::Call, 1);
        return;
    }
    lua_pushinteger(L, position);
    lua_pushcclosure(L, &T::Call, 2);
}

// Reads the constructor arguments and makes the object.
template <typename... A, typename Make, size_t... I>
void* ConstructWith(lua_State* L, int first, const Make& make, std::index_sequence<I...>)
{
    std::string failure;
    try {
        return make(ArgOf<A>::Read(L, first + int(I), int(I) + 1)...);
    } catch (const std::exception& e) {
        failure = e.what();
    }
    RaiseNativeError(L, failure.c_str());
}

} // namespace Xal::Script
