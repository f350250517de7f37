// CGUILuaHelper as scripts see it: the casts of objects found with GetChild.
#include "Engine/scene/GuiLuaHelper.h"

#include "Engine/scene/AnimatedObject.h"
#include "Engine/scene/Clip.h"
#include "Engine/scene/ParticleObject.h"
#include "Engine/script/EngineScriptInterface.h"
#include "Engine/script/ScriptClass.h"

namespace Xal {

void RegisterGuiLuaHelperScript(lua_State* L)
{
    using C = CGUILuaHelper;
    Script::CScriptClass<C>(L, "CGUILuaHelper")
        .Constructor<>()
        .Method("CastToAnimatedObject", &C::CastToAnimatedObject)
        .Method("CastToParticleObject", &C::CastToParticleObject)
        .Method("CastToClip", &C::CastToClip);
}

} // namespace Xal
