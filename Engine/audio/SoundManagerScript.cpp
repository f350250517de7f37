// CSoundManager as scripts see it: sounds by name; unknown names do nothing.
#include "Engine/audio/SoundManager.h"
#include "Engine/script/EngineScriptInterface.h"
#include "Engine/script/ScriptClass.h"

namespace Xal {

void RegisterSoundManagerScript(lua_State* L)
{
    using C = CSoundManager;
    Script::CScriptClass<C>(L, "CSoundManager")
        .Constructor<>()
        .Method("Play", &C::Play)
        .Method("Stop", &C::Stop);
}

} // namespace Xal
