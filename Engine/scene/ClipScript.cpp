// CClip as scripts see it.
#include "Engine/scene/Clip.h"
#include "Engine/script/EngineScriptInterface.h"
#include "Engine/script/ScriptClass.h"

namespace Xal {

void RegisterClipScript(lua_State* L)
{
    using C = CClip;
    // Play and Stop are bound as member pointers, so changing their parameters also changes what
    // scripts must pass.
    Script::CScriptClass<C>(L, "CClip")
        .Bases<CBaseObject>()
        .Constructor<std::string>()
        .Method("Play", &C::Play)
        .Method("Stop", &C::Stop);
}

} // namespace Xal
