// CGUILuaHelper as scripts see it: the casts of objects found with GetChild.
#include "Engine/scene/GuiLuaHelper.h"

#include "Engine/scene/AnimatedObject.h"
#include "Engine/scene/Clip.h"
#include "Engine/script/EngineScriptInterface.h"
#include "Engine/script/ScriptClass.h"

namespace Xal {

void RegisterGuiLuaHelperScript(lua_State* L)
{
    using C = CGUILuaHelper;
    Script::CScriptClass<C>(L, "CGUILuaHelper")
        .Constructor<>()
        .Method("CastToAnimatedObject", &C::CastToAnimatedObject)
        // "CastToParticleObject" joins with the particle objects.
        .Method("CastToClip", &C::CastToClip);
}

} // namespace Xal
