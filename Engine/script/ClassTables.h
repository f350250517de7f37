#pragma once

#include "Engine/script/ClassInfo.h"

struct lua_State;

namespace Xal::Script {

// Makes the class table and the metatable it shares with the handles of the class
// (metamethods, "__indexCache", "__class_ptr", "__back_reference") and files the class
// table under its name in the namespace. Needs OpenBindingLibrary to have run.
void RegisterClassTables(lua_State* L, SClassInfo& info);

// Index through the function that also finds properties (needs the handle itself).
void UsePropertyLookup(lua_State* L, const SClassInfo& info);

// After a call of an ownership-changing method: the handle at index stops owning its
// object (adopt) or starts owning it (release, unless the call answered false).
void TransferOwnership(lua_State* L, int index, bool adopt, int results);

} // namespace Xal::Script
