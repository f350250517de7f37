#include "Engine/script/EngineScriptInterface.h"

#include "Engine/core/Engine.h"
#include "Engine/script/ScriptManager.h"

namespace Xal {

void RegisterEngineScriptInterface(CScriptManager& scripts)
{
    lua_State* L = scripts.State();
    // Actions come first once they exist: CActionQueue, VOID_CALLBACK, CActionHelper with
    // g_ActionHelper, CBaseAction, CCallbackAction and the timed actions.

    // Scene objects and services.
    RegisterBaseObjectScript(L);
    RegisterAnimatedObjectScript(L);
    RegisterGraphicsObjectScript(L);
    RegisterClipScript(L);
    RegisterGuiLuaHelperScript(L);
    scripts.SetGlobal("g_GuiHelper", &scripts.guiHelper);
    RegisterTimeManagerScript(L);
    RegisterSoundManagerScript(L);
    if (HasEngine()) {
        scripts.SetGlobal("g_TimeManager", GetEngine().time.get());
        scripts.SetGlobal("g_SoundManager", &GetEngine().sound);
    }
    RegisterRandomScript(L);
    scripts.SetGlobal("g_Random", &scripts.random);

    // Value types.
    RegisterValueTypesScript(L);
    RegisterEventScript(L);
}

} // namespace Xal
