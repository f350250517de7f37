// Event as scripts see it: they make named events and pass them on.
#include "Engine/scene/Event.h"
#include "Engine/script/EngineScriptInterface.h"
#include "Engine/script/ScriptClass.h"

#include <algorithm>
#include <cstdint>
#include <memory>

namespace Xal {

namespace {

// Event(name [, payload]): the payload is a number or a text; anything else is refused, since
// native readers take the payload for a value of their own.
Event* MakeNamedEvent(lua_State* L)
{
    const int given = lua_gettop(L) - 1;
    if (given < 1 || given > 2) luaL_error(L, "Event(name [, number or text]): %d arguments given", given);
    const std::string name = Script::Arg<std::string>::Read(L, 2, 1);
    auto event = std::make_unique<Event>(name);
    if (given == 2) {
        switch (lua_type(L, 3)) {
        case LUA_TNIL: break;
        case LUA_TNUMBER: event->HoldNumber(int(std::clamp<int64_t>(Script::NumberToInt64(lua_tonumber(L, 3)), INT32_MIN, INT32_MAX))); break;
        case LUA_TSTRING: event->text = lua_tostring(L, 3); break;
        default: luaL_error(L, "Event: the payload must be a number or a text (got %s)", luaL_typename(L, 3));
        }
    }
    return event.release();
}

} // namespace

void RegisterEventScript(lua_State* L) { Script::CScriptClass<Event>(L, "Event").ConstructorFromStack(&MakeNamedEvent); }

} // namespace Xal
