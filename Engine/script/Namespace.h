#pragma once

#include "Engine/script/ClassInfo.h"

#include <string>

struct lua_State;

namespace Xal::Script {

// The registry entries "SLB::Manager", "SLB_Objects" (weak values), "SLB_References"
// (weak keys), the namespace table and the global "SLB" with its functions.
void OpenBindingLibrary(lua_State* L);

// Files the value on top of the stack (popped) under name in the namespace; parts
// separated by "::" make nested tables.
void SetInNamespace(lua_State* L, const std::string& name);

// Pushes the description tostring gives for a class table.
void DescribeClass(lua_State* L, const SClassInfo& info);

} // namespace Xal::Script
