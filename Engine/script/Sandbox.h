#pragma once

struct lua_State;

namespace Xal::Script {

// Opens the standard libraries a level or screen script may use. Level files are shared
// between players, so a script gets base, string, table, math, coroutine and bit32, and of
// os only time, clock and date: no files, commands, native libraries, debug access or
// quitting. Chunks load from text only (crafted bytecode can crash the interpreter), and
// tables cannot have finalizers (they run outside the time budget).
void OpenSandboxedLibraries(lua_State* L);

} // namespace Xal::Script
