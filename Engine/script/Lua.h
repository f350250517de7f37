#pragma once

// The C++ build of Lua 5.2: a script error unwinds C++ frames with their destructors, so
// these headers must not be wrapped in extern "C".
#include <lauxlib.h>
#include <lua.h>
#include <lualib.h>
