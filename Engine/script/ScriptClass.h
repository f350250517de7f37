#pragma once

#include "Engine/script/ClassTables.h"
#include "Engine/script/ScriptState.h"
#include "Engine/script/Thunks.h"

#include <new>
#include <string>
#include <type_traits>

namespace Xal::Script {

// What a method does with the ownership of one object argument (numbered from 1).
// Adopts: native code keeps the object, so a handle that owned it stops owning it.
// Releases: native code gives the object back (when the call does not answer false), so
// the handle passed in owns it from now on.
enum class Ownership { Adopts, Releases };

template <typename T, Ownership Kind>
struct OwnershipThunk {
    static void Describe(SFunctionInfo::Arguments& out) { T::Describe(out); }
    static int Call(lua_State* L)
    {
        const int results = T::Call(L);
        TransferOwnership(L, int(lua_tointeger(L, lua_upvalueindex(2))) + 1, Kind == Ownership::Adopts, results);
        return results;
    }
};

// Describes one native class T to a Lua state; each call adds one entry, so a
// registration reads as the table of the class:
//
//   CScriptClass<Vector>(L, "Vector")
//       .Constructor<>()
//       .Constructor<float, float>()
//       .Method("GetLength", &VectorLength)
//       .Property("x", &Vector::x);
template <typename T>
class CScriptClass {
public:
    CScriptClass(lua_State* L, const std::string& name)
        : L(L), info(StateOf(L).classes.Declare(ClassIdOf<T>(), NativeNameOf<T>()))
    {
        info.name = name;
        if constexpr (std::is_copy_constructible_v<T>)
            info.copy = [](const void* value) -> void* { return new T(*static_cast<const T*>(value)); };
        info.instanceSize = sizeof(T);
        if constexpr (std::is_destructible_v<T>) info.destroy = [](void* object) { delete static_cast<T*>(object); };
        if constexpr (requires(const T& t) { t.LifeSignal(); })
            info.watch = [](void* object) { return static_cast<T*>(object)->LifeSignal().Watch(); };
        RegisterClassTables(L, info);
    }

    template <typename... B>
    CScriptClass& Bases()
    {
        (info.bases.push_back({&StateOf(L).classes.Declare(ClassIdOf<B>(), NativeNameOf<B>()),
                               [](void* object) -> void* { return static_cast<B*>(static_cast<T*>(object)); }}),
         ...);
        if (HasProperties(info)) UsePropertyLookup(L, info);
        return *this;
    }

    // new T(arguments...).
    template <typename... A>
    CScriptClass& Constructor()
    {
        AddConstructor<A...>([](auto&&... args) { return new T(std::forward<decltype(args)>(args)...); });
        return *this;
    }

    // A maker function returning a new object the handle will own.
    template <typename R, typename... A>
    CScriptClass& Constructor(R* (*maker)(A...))
    {
        AddConstructor<A...>([maker](auto&&... args) -> T* { return maker(std::forward<decltype(args)>(args)...); });
        return *this;
    }

    // A maker that reads the call itself and declares no argument count: it sees the
    // stack as the script left it (the class table first, then every argument).
    CScriptClass& ConstructorFromStack(T* (*maker)(lua_State*))
    {
        SConstructor constructor;
        constructor.arity = SConstructor::kAnyCount;
        constructor.fits = [](lua_State*, int) { return true; };
        constructor.make = [maker](lua_State* state, int) -> void* { return maker(state); };
        info.constructors.push_back(std::move(constructor));
        return *this;
    }

    template <typename R, typename C, typename... A>
    CScriptClass& Method(const char* name, R (C::*f)(A...))
    {
        return Add<Thunk<decltype(f)>>(name, "method", f);
    }
    template <typename R, typename C, typename... A>
    CScriptClass& Method(const char* name, R (C::*f)(A...) const)
    {
        return Add<Thunk<decltype(f)>>(name, "method", f);
    }
    // A free function whose first parameter is the object.
    template <typename R, typename S, typename... A>
    CScriptClass& Method(const char* name, R (*f)(S, A...))
    {
        return Add<FreeMethodThunk<S, R, A...>>(name, "method", f);
    }

    template <Ownership Kind, typename F>
    CScriptClass& MethodWithOwnership(const char* name, F f, int position)
    {
        return Add<OwnershipThunk<ThunkOf<F>, Kind>>(name, "method", f, position);
    }

    template <typename R, typename... A>
    CScriptClass& Static(const char* name, R (*f)(A...))
    {
        return Add<StaticThunk<R, A...>>(name, "static", f);
    }

    template <typename V>
    CScriptClass& Value(const char* name, V value)
    {
        lua_rawgeti(L, LUA_REGISTRYINDEX, info.classTableRef);
        lua_pushstring(L, name);
        PushResult(L, value);
        lua_rawset(L, -3);
        lua_pop(L, 1);
        return *this;
    }

    template <typename M>
    CScriptClass& Property(const char* name, M T::*member)
    {
        info.properties[name] = SProperty{
            [member](lua_State* state, void* object) { PushResult(state, static_cast<T*>(object)->*member); },
            [member](lua_State* state, void* object, int index) {
                static_cast<T*>(object)->*member = ArgOf<M>::Read(state, index, 1);
            }};
        UsePropertyLookup(L, info);
        return *this;
    }

    CScriptClass& Equality()
    {
        info.equal = [](void* a, void* b) { return *static_cast<T*>(a) == *static_cast<T*>(b); };
        return *this;
    }

private:
    static bool HasProperties(const SClassInfo& c)
    {
        if (!c.properties.empty()) return true;
        for (const SBaseClass& base : c.bases)
            if (HasProperties(*base.info)) return true;
        return false;
    }

    template <typename F>
    struct ThunkFor;
    template <typename R, typename C, typename... A>
    struct ThunkFor<R (C::*)(A...)> { using Type = Thunk<R (C::*)(A...)>; };
    template <typename R, typename C, typename... A>
    struct ThunkFor<R (C::*)(A...) const> { using Type = Thunk<R (C::*)(A...) const>; };
    template <typename R, typename S, typename... A>
    struct ThunkFor<R (*)(S, A...)> { using Type = FreeMethodThunk<S, R, A...>; };
    template <typename F>
    using ThunkOf = typename ThunkFor<F>::Type;

    template <typename ThunkType, typename F>
    CScriptClass& Add(const char* name, const char* kind, F f, int position = 0)
    {
        lua_rawgeti(L, LUA_REGISTRYINDEX, info.classTableRef);
        lua_pushstring(L, name);
        PushBoundFunction<ThunkType>(L, f, position);
        lua_rawset(L, -3);
        lua_pop(L, 1);
        SFunctionInfo described{name, kind, {}};
        ThunkType::Describe(described.arguments);
        info.functions.push_back(std::move(described));
        return *this;
    }

    template <typename... A, size_t... I>
    static bool FitsAll([[maybe_unused]] lua_State* state, [[maybe_unused]] int first, std::index_sequence<I...>)
    {
        return (ArgOf<A>::Fits(state, first + int(I)) && ...);
    }

    template <typename... A, typename Make>
    void AddConstructor(Make make)
    {
        SConstructor constructor;
        constructor.arity = int(sizeof...(A));
        constructor.fits = [](lua_State* state, int first) {
            return FitsAll<A...>(state, first, std::index_sequence_for<A...>{});
        };
        constructor.make = [make](lua_State* state, int first) -> void* {
            return ConstructWith<A...>(state, first, make, std::index_sequence_for<A...>{});
        };
        info.constructors.push_back(std::move(constructor));
    }

    lua_State* L;
    SClassInfo& info;
};

} // namespace Xal::Script
