// CGraphicsObject as scripts see it. Its own SetPosition takes three numbers and, being
// found before the base's, hides the Vector form on handles of this class.
#include "Engine/scene/GraphicsObject.h"
#include "Engine/script/EngineScriptInterface.h"
#include "Engine/script/ScriptClass.h"

namespace Xal {

void RegisterGraphicsObjectScript(lua_State* L)
{
    using C = CGraphicsObject;
    Script::CScriptClass<C>(L, "CGraphicsObject")
        .Bases<CBaseObject>()
        .Constructor<std::string>()
        .Method("Init", &C::SetTexture)
        .Method("SetPosition", &C::SetPositionF)
        .Method("SetVisible", &C::SetVisible);
}

} // namespace Xal
