// CAnimatedObject as scripts see it.
#include "Engine/scene/AnimatedObject.h"
#include "Engine/script/EngineScriptInterface.h"
#include "Engine/script/ScriptClass.h"

namespace Xal {

void RegisterAnimatedObjectScript(lua_State* L)
{
    using C = CAnimatedObject;
    Script::CScriptClass<C>(L, "CAnimatedObject")
        .Bases<CBaseObject>()
        .Constructor<std::string>()
        .Method("Play", &C::Play)
        .Method("Pause", &C::Pause)
        .Method("Init", &C::Init)
        // "SetCallback"(frame, callback action) joins once the script callback action exists.
        .Method("Stop", &C::Stop);
}

} // namespace Xal
