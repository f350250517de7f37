// CBaseScene as scripts see it: a base object with a class of its own ("g_Scene").
#include "Engine/scene/BaseScene.h"
#include "Engine/script/EngineScriptInterface.h"
#include "Engine/script/ScriptClass.h"

namespace Xal {

void RegisterBaseSceneScript(lua_State* L)
{
    Script::CScriptClass<CBaseScene>(L, "CBaseScene").Bases<CBaseObject>().Constructor<std::string>();
}

} // namespace Xal
