#pragma once

#include "Engine/core/LifeSignal.h"
#include "Engine/script/ClassInfo.h"
#include "Engine/script/ScriptCharges.h"

#include <chrono>
#include <cstddef>
#include <string>
#include <unordered_set>

struct lua_State;

namespace Xal::Script {

// What one Lua state carries on the native side: its classes, its memory account and the
// budgets of the run in progress. Reached from the state through the allocator's user
// pointer, which costs no table lookup.
struct SScriptState {
    using Clock = std::chrono::steady_clock;

    // Memory all scripts together may hold: the Lua heap plus the engine objects and long
    // texts they made (charges). A script that wants more gets an error and stops.
    static constexpr size_t kDefaultMemoryLimit = size_t(256) << 20;
    // Instructions one run (a script or a callback, with whatever it calls) may execute:
    // a deterministic stop for tests; the time limit is what players meet.
    static constexpr long long kDefaultInstructionLimit = 200'000'000;
    // Wall time one run may hold the frame, whatever it does (Lua code, library functions,
    // coroutines, allocation): a frame script takes well under a millisecond.
    static constexpr double kDefaultTimeLimitSeconds = 1.0;
    // The count hook fires every this many instructions.
    static constexpr int kHookInterval = 1000;
    // The allocator reads the clock every this many allocations of a run, and on every
    // large one, so that library functions that only allocate are stopped too.
    static constexpr unsigned kAllocationsPerClockRead = 64;
    static constexpr size_t kLargeAllocation = size_t(256) << 10;

    enum class EStop { None, Instructions, Time };

    CClassRegistry classes;
    CScriptCharges charges;
    size_t memoryUsed = 0;
    size_t memoryLimit = kDefaultMemoryLimit;
    long long instructionLimit = kDefaultInstructionLimit;
    long long instructionsLeft = kDefaultInstructionLimit;
    double timeLimitSeconds = kDefaultTimeLimitSeconds;
    Clock::time_point deadline;
    unsigned allocationsUntilClockRead = kAllocationsPerClockRead;
    // Why the run in progress is being stopped; from then on every instruction fails.
    EStop stop = EStop::None;
    std::string stopWhere; // "chunk:line: " where the stop was first raised
    lua_State* mainThread = nullptr;
    // Scripts and callbacks once stopped by a budget are not run again (a frame callback
    // would cost the whole budget every frame).
    std::unordered_set<std::string> stoppedScripts;
    std::unordered_set<int> stoppedCallbacks;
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

// Runs the function below nargs arguments protected, under the instruction and time
// budgets of the outermost run. Returns the lua_pcall status; on failure the message is on
// the stack. An outermost run stopped by a budget fails with the budget's message even when
// the script caught the stop.
int RunProtected(lua_State* L, int nargs, int nresults);
// True when the last outermost run ended by a budget's stop.
bool LastRunWasStopped(lua_State* L);

// For native code that works long for a script (pattern matching): raises the stop once the
// run in progress is past its time.
void CheckRunClock(lua_State* L);

// Makes room for bytes of native memory a script is about to make an object or text of:
// raises a clear error when the scripts' memory limit would be passed.
void ReserveNativeMemory(lua_State* L, size_t bytes);

// Binding-layer failures that cannot go on (memory for the registry itself): the message
// on standard error, then the process ends with code 129.
[[noreturn]] void CriticalError(const char* file, int line, const char* text);

} // namespace Xal::Script
