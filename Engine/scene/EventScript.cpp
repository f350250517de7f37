// Event as scripts see it: they make named events and pass them on.
#include "Engine/scene/Event.h"
#include "Engine/script/EngineScriptInterface.h"
#include "Engine/script/ScriptClass.h"

namespace Xal {

namespace {

Event* MakeNamedEvent(const std::string& name, void* data) { return new Event(name, data); }

} // namespace

void RegisterEventScript(lua_State* L) { Script::CScriptClass<Event>(L, "Event").Constructor(&MakeNamedEvent); }

} // namespace Xal
