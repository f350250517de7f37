#pragma once

struct lua_State;

namespace Xal::Script {

// Replaces string.find, match, gmatch and gsub with versions that keep to the run's time
// budget. Needs the string library open.
void OpenTimedPatternMatching(lua_State* L);

} // namespace Xal::Script
