#pragma once

#include "Engine/actions/ActionHelper.h"
#include "Engine/core/Random.h"
#include "Engine/scene/GuiLuaHelper.h"
#include "Engine/script/Arguments.h"
#include "Engine/script/ScriptCallback.h"

#include <cstddef>
#include <string>

struct lua_State;

namespace Xal {

class CBaseObject;

// The one Lua state of the engine, with the engine's classes and globals registered.
class CScriptManager {
public:
    CScriptManager() = default;
    CScriptManager(const CScriptManager&) = delete;
    CScriptManager& operator=(const CScriptManager&) = delete;
    ~CScriptManager();

    // A fresh state with the standard libraries a shared level may use (see Sandbox.h), the
    // binding layer and the engine's classes and globals; the current object is none.
    void Init();
    // Runs code with the global "this" set to object (nil for none). A failure is
    // written to standard error after "-- " and the frame goes on. False on failure. Code
    // once stopped by a budget is not run again.
    bool RunScript(CBaseObject* object, const std::string& code);

    lua_State* State() const { return state; }
    CBaseObject* CurrentObject() const { return currentObject; }
    // The function at index of the state's stack, kept for native code.
    CScriptCallback StoreCallback(int index) { return CScriptCallback(state, index); }

    // A global bound to a native object the engine keeps alive (nil for null).
    template <typename T>
    void SetGlobal(const char* name, T* object)
    {
        SetGlobalObject(name, object, Script::ClassIdOf<T>(), Script::NativeNameOf<T>());
    }

    // Runs a registration of classes (the game's, once its first level starts) protected;
    // false, with an Info line, when it failed.
    bool RegisterClasses(void (*registration)(lua_State*));

    // Limits of the state (tests lower them); they apply from the next run.
    void SetMemoryLimit(size_t bytes);
    void SetInstructionLimit(long long instructions);
    // Wall time one run may take, one second unless set.
    void SetTimeLimit(double seconds);

    CRandom random;
    CGUILuaHelper guiHelper;
    CActionHelper actionHelper;

private:
    void Close();
    void SetGlobalObject(const char* name, void* object, Script::ClassId id, const std::string& nativeName);

    lua_State* state = nullptr;
    CBaseObject* currentObject = nullptr;
};

} // namespace Xal
