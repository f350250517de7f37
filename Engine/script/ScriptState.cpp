#include "Engine/script/ScriptState.h"

#include "Engine/script/Lua.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace Xal::Script {

namespace {

constexpr int kCriticalExitCode = 129;

void CountInstructions(lua_State* L, lua_Debug*);

// From now on every instruction of the thread fails, so a script cannot catch the stop with
// pcall and carry on. Safe from anywhere: it only sets the thread's hook fields.
void StopEveryInstruction(lua_State* L) { lua_sethook(L, CountInstructions, LUA_MASKCOUNT, 1); }

bool PastDeadline(SScriptState& state)
{
    if (state.runDepth == 0 || state.stop != SScriptState::EStop::None) return false;
    if (SScriptState::Clock::now() < state.deadline) return false;
    state.stop = SScriptState::EStop::Time;
    return true;
}

void* Allocate(void* ud, void* block, size_t oldSize, size_t newSize)
{
    auto* state = static_cast<SScriptState*>(ud);
    const size_t previous = block ? oldSize : 0;
    if (newSize == 0) {
        std::free(block);
        state->memoryUsed -= previous;
        return nullptr;
    }
    if (newSize > previous) {
        size_t held = state->memoryUsed - previous + newSize + state->charges.Total();
        if (held > state->memoryLimit && state->charges.Total() > 0)
            held = state->memoryUsed - previous + newSize + state->charges.Sweep();
        if (held > state->memoryLimit) return nullptr;
        // Library functions allocate without running instructions: a loop of huge
        // string.rep calls is caught here, and stopped at its next instruction.
        if (state->runDepth > 0 &&
            (--state->allocationsUntilClockRead == 0 || newSize >= SScriptState::kLargeAllocation)) {
            state->allocationsUntilClockRead = SScriptState::kAllocationsPerClockRead;
            if (PastDeadline(*state) && state->mainThread) StopEveryInstruction(state->mainThread);
        }
    }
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

// "chunk:line:" of the innermost Lua function running, so that a stop inside a library
// function still names the script.
std::string WhereInScript(lua_State* L)
{
    lua_Debug frame;
    for (int level = 0; lua_getstack(L, level, &frame); ++level) {
        if (!lua_getinfo(L, "Sl", &frame) || frame.currentline <= 0) continue;
        return std::string(frame.short_src) + ":" + std::to_string(frame.currentline) + ": ";
    }
    return {};
}

std::string StopMessage(const SScriptState& state)
{
    char text[160];
    if (state.stop == SScriptState::EStop::Time)
        std::snprintf(text, sizeof text,
                      "Script stopped: it ran for more than %g s without finishing (an endless loop?)",
                      state.timeLimitSeconds);
    else
        std::snprintf(text, sizeof text,
                      "Script stopped: it ran more than %lld instructions without finishing (an endless loop?)",
                      state.instructionLimit);
    return text;
}

[[noreturn]] void RaiseStop(lua_State* L)
{
    StopEveryInstruction(L);
    SScriptState& state = StateOf(L);
    if (state.stopWhere.empty()) state.stopWhere = WhereInScript(L);
    const std::string message = state.stopWhere + StopMessage(state);
    lua_pushlstring(L, message.data(), message.size());
    lua_error(L);
    std::abort(); // not reached
}

// Counts instructions and reads the clock for the outermost run; once stopped, fails on
// every instruction of every thread that reaches it.
void CountInstructions(lua_State* L, lua_Debug*)
{
    SScriptState& state = StateOf(L);
    if (state.runDepth == 0) return;
    if (state.stop != SScriptState::EStop::None) RaiseStop(L);
    state.instructionsLeft -= SScriptState::kHookInterval;
    if (state.instructionsLeft < 0) state.stop = SScriptState::EStop::Instructions;
    else if (!PastDeadline(state)) return;
    RaiseStop(L);
}

// Outside any protected call a failed allocation would end the process: the message of a
// run that filled the memory is pushed with the limit lifted for it.
void PushBeyondTheLimit(lua_State* L, const std::string& message)
{
    SScriptState& state = StateOf(L);
    const size_t limit = state.memoryLimit;
    state.memoryLimit = SIZE_MAX;
    lua_pushlstring(L, message.data(), message.size());
    state.memoryLimit = limit;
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
    state->mainThread = L;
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
    const int base = lua_gettop(L) - nargs - 1;
    if (state.runDepth == 0) {
        state.instructionsLeft = state.instructionLimit;
        state.stop = SScriptState::EStop::None;
        state.stopWhere.clear();
        state.deadline = SScriptState::Clock::now() +
                         std::chrono::duration_cast<SScriptState::Clock::duration>(
                             std::chrono::duration<double>(state.timeLimitSeconds));
        state.allocationsUntilClockRead = SScriptState::kAllocationsPerClockRead;
        lua_sethook(L, CountInstructions, LUA_MASKCOUNT, SScriptState::kHookInterval);
    }
    ++state.runDepth;
    int status = lua_pcall(L, nargs, nresults, 0);
    --state.runDepth;
    if (state.runDepth > 0) return status;
    lua_sethook(L, CountInstructions, LUA_MASKCOUNT, SScriptState::kHookInterval);
    if (state.mainThread && state.mainThread != L)
        lua_sethook(state.mainThread, CountInstructions, LUA_MASKCOUNT, SScriptState::kHookInterval);
    if (status == LUA_ERRMEM) {
        // Say whose memory it is: the Lua heap, or the objects and texts scripts made.
        char message[256];
        std::snprintf(message, sizeof message,
                      "Script memory limit: not enough memory (%zu MB of script data, %zu MB of engine objects and "
                      "texts made by scripts; limit %zu MB)",
                      state.memoryUsed >> 20, state.charges.Sweep() >> 20, state.memoryLimit >> 20);
        lua_settop(L, base);
        PushBeyondTheLimit(L, message);
    }
    if (state.stop != SScriptState::EStop::None) {
        // Whatever the script made of the stop (caught it, ran out of memory on the way
        // out), the run failed for the budget.
        const std::string message = state.stopWhere + StopMessage(state);
        lua_settop(L, base);
        PushBeyondTheLimit(L, message);
        status = LUA_ERRRUN;
    }
    return status;
}

bool LastRunWasStopped(lua_State* L) { return StateOf(L).stop != SScriptState::EStop::None; }

void CheckRunClock(lua_State* L)
{
    SScriptState& state = StateOf(L);
    if (state.stop != SScriptState::EStop::None || PastDeadline(state)) RaiseStop(L);
}

void ReserveNativeMemory(lua_State* L, size_t bytes)
{
    SScriptState& state = StateOf(L);
    const auto fits = [&] { return state.memoryUsed + state.charges.Total() + bytes <= state.memoryLimit; };
    if (fits()) return;
    // Objects the script dropped still count until their handles are collected.
    lua_gc(L, LUA_GCCOLLECT, 0);
    state.charges.Sweep();
    if (fits()) return;
    luaL_error(L, "Script memory limit: %d MB of engine objects and texts made by scripts, %d MB of script data, "
                  "no room for %d KB more (limit %d MB)",
               int(state.charges.Total() >> 20), int(state.memoryUsed >> 20), int((bytes + 1023) >> 10),
               int(state.memoryLimit >> 20));
}

void CriticalError(const char* file, int line, const char* text)
{
    std::fprintf(stderr, "SLB Critical Error (%s:%d) -> %s\n", file, line, text);
    std::fflush(stderr);
    std::exit(kCriticalExitCode);
}

} // namespace Xal::Script
