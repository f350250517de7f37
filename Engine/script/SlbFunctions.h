#pragma once

struct lua_State;

namespace Xal::Script {

// Pushes a new table holding the script functions of the binding layer: type, copy,
// using, rawptr, isA and allTypes.
void PushSlbTable(lua_State* L);

} // namespace Xal::Script
