#pragma once

#include <memory>
#include <string>

struct lua_State;

namespace Xal {

// A Lua function kept for native code (an action's callback) as a reference in the
// registry. Calling it runs it protected with no arguments; an error becomes an Info line.
// Once the Lua state is closed the callback does nothing.
class CScriptCallback {
public:
    CScriptCallback() = default;
    // Takes the value at index: a function is kept, anything else (nil) gives an empty callback.
    CScriptCallback(lua_State* L, int index);
    CScriptCallback(CScriptCallback&& other) noexcept;
    CScriptCallback& operator=(CScriptCallback&& other) noexcept;
    CScriptCallback(const CScriptCallback&) = delete;
    CScriptCallback& operator=(const CScriptCallback&) = delete;
    ~CScriptCallback();

    bool IsSet() const;
    // The function's registry reference while set.
    int Reference() const { return reference; }
    // False when there was nothing to call or the function failed.
    bool Call() const;
    // Calls the function under reference protected, with no arguments; false with the
    // error text when it raised an error.
    static bool CallReference(lua_State* L, int reference, std::string& error);

private:
    void Release();

    lua_State* state = nullptr;
    int reference = -2;
    std::shared_ptr<const bool> stateAlive;
};

} // namespace Xal
