#include "Engine/script/Arguments.h"

#include "Engine/script/ScriptState.h"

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
    size_t textLength = 0;
    const char* text = lua_tolstring(L, index, &textLength);
    // A long text handed to an object outlives the call in the object: it counts against
    // the scripts' memory limit. Short ones are not worth the bookkeeping.
    if (textLength >= kChargedTextBytes) ChargeText(L, textLength, position);
    if (length) *length = textLength;
    return text;
}

void* Arg<void*>::Read(lua_State* L, int index, int)
{
    if (const SHandle* handle = ToLiveHandle(L, index)) return handle->object;
    if (lua_type(L, index) == LUA_TLIGHTUSERDATA) return lua_touserdata(L, index);
    return nullptr;
}

} // namespace Xal::Script
