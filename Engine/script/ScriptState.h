#pragma once

#include "Engine/core/LifeSignal.h"
#include "Engine/script/ClassInfo.h"

#include <cstddef>
#include <string>

struct lua_State;

namespace Xal::Script {

// What one Lua state carries on the native side: its classes, its memory account and the
// instruction budget of the run in progress. Reached from the state through the
// allocator's user pointer, which costs no table lookup.
struct SScriptState {
    // Memory all scripts together may hold; a script that wants more gets Lua's
    // "not enough memory" error and stops.
    static constexpr size_t kDefaultMemoryLimit = size_t(256) << 20;
    // Instructions one run (a script or a callback, with whatever it calls) may execute:
    // about a second of work, far beyond any honest frame script.
    static constexpr long long kDefaultInstructionLimit = 200'000'000;
    // The count hook fires every this many instructions.
    static constexpr int kHookInterval = 1000;

    CClassRegistry classes;
    size_t memoryUsed = 0;
    size_t memoryLimit = kDefaultMemoryLimit;
    long long instructionLimit = kDefaultInstructionLimit;
    long long instructionsLeft = kDefaultInstructionLimit;
    int runDepth = 0;
    int objectsRef = -2;     // "SLB_Objects"
    int referencesRef = -2;  // "SLB_References"
    int namespaceRef = -2;   // the root of every registered name
    CLifeSignal signal;      // flips when the state is closed
};

// Opens a state whose allocator counts into a new SScriptState; null when out of memory.
lua_State* OpenState();
void CloseState(lua_State* L);
SScriptState& StateOf(lua_State* L);

// Runs the function below nargs arguments protected, under the instruction budget of
// the outermost run. Returns the lua_pcall status; on failure the message is on the stack.
int RunProtected(lua_State* L, int nargs, int nresults);

// Binding-layer failures that cannot go on (memory for the registry itself): the message
// on standard error, then the process ends with code 129.
[[noreturn]] void CriticalError(const char* file, int line, const char* text);

} // namespace Xal::Script
