// CParticleObject as scripts see it.
#include "Engine/scene/ParticleObject.h"
#include "Engine/script/EngineScriptInterface.h"
#include "Engine/script/ScriptClass.h"

namespace Xal {

// Binds four methods to Lua on top of what CBaseObject offers there; a script constructs the
// object from one string.
void RegisterParticleObjectScript(lua_State* L)
{
    using C = CParticleObject;
    Script::CScriptClass<C>(L, "CParticleObject")
        .Bases<CBaseObject>()
        .Constructor<std::string>()
        .Method("Play", &C::Play)
        .Method("Shoot", &C::Shoot)
        .Method("Init", &C::Init)
        .Method("Stop", &C::Stop);
}

} // namespace Xal
