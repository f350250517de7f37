/*
 * Creates and closes Lua states and holds their scripts to a memory and an instruction limit. Both
 * accounts live in one SScriptState, which the allocator gets as its user pointer and StateOf
 * finds again. RunProtected fills the budget, and the count hook spends it.
 */
#include "Engine/script/ScriptState.h"

#include "Engine/script/Lua.h"

#include <cstdio>
#include <cstdlib>

namespace Xal::Script {

namespace {

constexpr int kCriticalExitCode = 129;

void* Allocate(void* ud, void* block, size_t oldSize, size_t newSize)
{
    auto* state = static_cast<SScriptState*>(ud);
    // For a new block Lua passes an object kind in oldSize, not a size.
    const size_t previous = block ? oldSize : 0;
    if (newSize == 0) {
        std::free(block);
        state->memoryUsed -= previous;
        return nullptr;
    }
    // With 1000 bytes used, growing a block from 100 to 300 asks for 1200. A refused block stays
    // valid, and shrinking passes even above the limit.
    if (newSize > previous && state->memoryUsed - previous + newSize > state->memoryLimit) return nullptr;
    void* grown = std::realloc(block, newSize);
    if (grown) state->memoryUsed = state->memoryUsed - previous + newSize;
    return grown;
}

int Panic(lua_State* L)
{
    const char* message = lua_tostring(L, -1);
    std::fprintf(stderr, "Lua panic: %s\n", message ? message : "(no message)");
    return 0; // Lua aborts the process after this
}

// Counts instructions of the outermost run; once the budget is spent every further
// instruction fails, so a script cannot catch the stop with pcall and carry on.
void CountInstructions(lua_State* L, lua_Debug*)
{
    SScriptState& state = StateOf(L);
    if (state.runDepth == 0) return;
    // A limit of 200,000,000 reaches 0 at the 200,000th hook; the next one stops the script.
    state.instructionsLeft -= SScriptState::kHookInterval;
    if (state.instructionsLeft >= 0) return;
    lua_sethook(L, CountInstructions, LUA_MASKCOUNT, 1);
    // Formatted here because luaL_error does not know %lld.
    char message[128];
    std::snprintf(message, sizeof message,
                  "Script stopped: it ran more than %lld instructions without finishing (an endless loop?)",
                  state.instructionLimit);
    luaL_error(L, "%s", message);
}

} // namespace

lua_State* OpenState()
{
    auto* state = new SScriptState();
    lua_State* L = lua_newstate(Allocate, state);
    if (!L) {
        delete state;
        return nullptr;
    }
    lua_atpanic(L, Panic);
    lua_sethook(L, CountInstructions, LUA_MASKCOUNT, SScriptState::kHookInterval);
    return L;
}

void CloseState(lua_State* L)
{
    // Fetched before lua_close and deleted after it, since closing frees every block through
    // Allocate.
    SScriptState* state = &StateOf(L);
    lua_close(L);
    delete state;
}

SScriptState& StateOf(lua_State* L)
{
    void* ud = nullptr;
    lua_getallocf(L, &ud);
    return *static_cast<SScriptState*>(ud);
}

int RunProtected(lua_State* L, int nargs, int nresults)
{
    SScriptState& state = StateOf(L);
    // Nested runs share the outermost budget; refilling it here would let callbacks extend a
    // script's time.
    if (state.runDepth == 0) {
        state.instructionsLeft = state.instructionLimit;
        lua_sethook(L, CountInstructions, LUA_MASKCOUNT, SScriptState::kHookInterval);
    }
    ++state.runDepth;
    const int status = lua_pcall(L, nargs, nresults, 0);
    --state.runDepth;
    // An overrun leaves the hook firing at every instruction, so the normal interval is put back.
    if (state.runDepth == 0) lua_sethook(L, CountInstructions, LUA_MASKCOUNT, SScriptState::kHookInterval);
    return status;
}

void CriticalError(const char* file, int line, const char* text)
{
    std::fprintf(stderr, "SLB Critical Error (%s:%d) -> %s\n", file, line, text);
    std::fflush(stderr);
    std::exit(kCriticalExitCode);
}

} // namespace Xal::Script
