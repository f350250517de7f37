#pragma once

#include "Engine/script/Lua.h"
#include "Engine/script/ScriptManager.h"

#include <gtest/gtest.h>
#include <string>

namespace testsupport {

// Runs scripts in a script manager and reads back the globals they set.
struct ScriptRunner {
    explicit ScriptRunner(Xal::CScriptManager& manager) : scripts(manager) {}

    // Runs code as an object script; returns what it wrote to standard error.
    std::string Script(const std::string& code, Xal::CBaseObject* self = nullptr)
    {
        testing::internal::CaptureStderr();
        scripts.RunScript(self, code);
        return testing::internal::GetCapturedStderr();
    }
    // The line a script error wrote, without the chunk name and line Lua puts first.
    static std::string Message(const std::string& stderrText)
    {
        const size_t marker = stderrText.find("]:");
        if (marker == std::string::npos) return stderrText;
        const size_t text = stderrText.find(": ", marker + 2);
        return text == std::string::npos ? stderrText : "-- " + stderrText.substr(text + 2);
    }
    // The value of a global after running code.
    double Number(const std::string& name)
    {
        lua_getglobal(L(), name.c_str());
        const double value = lua_tonumber(L(), -1);
        lua_pop(L(), 1);
        return value;
    }
    std::string Text(const std::string& name)
    {
        lua_getglobal(L(), name.c_str());
        const char* value = lua_tostring(L(), -1);
        std::string text = value ? value : "<nil>";
        lua_pop(L(), 1);
        return text;
    }
    bool Boolean(const std::string& name)
    {
        lua_getglobal(L(), name.c_str());
        const bool value = lua_toboolean(L(), -1) != 0;
        lua_pop(L(), 1);
        return value;
    }
    void CollectGarbage() { lua_gc(L(), LUA_GCCOLLECT, 0); }
    lua_State* L() { return scripts.State(); }

    Xal::CScriptManager& scripts;
};

// A script state with the engine's classes, no engine around it.
struct ScriptFixture : ScriptRunner {
    ScriptFixture() : ScriptRunner(own) { own.Init(); }

    Xal::CScriptManager own;
};

} // namespace testsupport
