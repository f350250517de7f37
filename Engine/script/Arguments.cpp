/*
 * Checks and converts single Lua stack values for the Arg readers; index is the stack slot,
 * position the argument number shown in errors.
 */
#include "Engine/script/Arguments.h"

namespace Xal::Script {

int64_t NumberToInt64(double value)
{
    if (std::isnan(value)) return 0;
    // Both limits lie just inside the int64_t range, so the casts stay defined; 1e19 becomes
    // 9.2e18.
    constexpr double kLow = -9.2e18;
    constexpr double kHigh = 9.2e18;
    if (value <= kLow) return static_cast<int64_t>(kLow);
    if (value >= kHigh) return static_cast<int64_t>(kHigh);
    return static_cast<int64_t>(value);
}

double CheckNumber(lua_State* L, int index, int position)
{
    int isNumber = 0;
    // Numeric strings pass too: "12" reads as 12.
    const lua_Number value = lua_tonumberx(L, index, &isNumber);
    if (!isNumber) luaL_error(L, "Expected number at #%d (got %s)", position, luaL_typename(L, index));
    return value;
}

const char* CheckString(lua_State* L, int index, int position, size_t* length)
{
    const int type = lua_type(L, index);
    if (type != LUA_TSTRING && type != LUA_TNUMBER)
        luaL_error(L, "Expected string at #%d (got %s)", position, luaL_typename(L, index));
    // A number is converted to a string in its stack slot, so the slot's type changes.
    return lua_tolstring(L, index, length);
}

void* Arg<void*>::Read(lua_State* L, int index, int)
{
    if (const SHandle* handle = ToLiveHandle(L, index)) return handle->object;
    if (lua_type(L, index) == LUA_TLIGHTUSERDATA) return lua_touserdata(L, index);
    return nullptr;
}

} // namespace Xal::Script
