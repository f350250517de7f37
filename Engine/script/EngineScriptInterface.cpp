/*
 * Fills a script state by running the engine's register functions in a fixed order and setting
 * native helper objects as globals between them. The helpers are passed by address, from the
 * script manager and, when there is one, from the engine.
 */
#include "Engine/script/EngineScriptInterface.h"

#include "Engine/core/Engine.h"
#include "Engine/scene/BaseScene.h"
#include "Engine/script/ScriptManager.h"

namespace Xal {

void RegisterEngineScriptInterface(CScriptManager& scripts)
{
    lua_State* L = scripts.State();
    // Actions.
    RegisterActionsScript(L);
    scripts.SetGlobal("g_ActionHelper", &scripts.actionHelper);
    InstallScriptCallbackInvoker(L);

    // Scene objects and services.
    RegisterBaseObjectScript(L);
    RegisterAnimatedObjectScript(L);
    RegisterParticleObjectScript(L);
    RegisterGraphicsObjectScript(L);
    RegisterClipScript(L);
    RegisterGuiLuaHelperScript(L);
    scripts.SetGlobal("g_GuiHelper", &scripts.guiHelper);
    RegisterBaseSceneScript(L);
    RegisterTimeManagerScript(L);
    RegisterSoundManagerScript(L);
    // Without an engine, none of these three globals is set here.
    if (HasEngine()) {
        scripts.SetGlobal("g_TimeManager", GetEngine().time.get());
        scripts.SetGlobal("g_SoundManager", &GetEngine().sound);
        // The lambda holds scripts by reference, so the manager must outlive it.
        GetEngine().scenes.onSceneCreated = [&scripts](CBaseScene* scene) { scripts.SetGlobal("g_Scene", scene); };
    }
    RegisterRandomScript(L);
    scripts.SetGlobal("g_Random", &scripts.random);

    // Value types.
    RegisterValueTypesScript(L);
    RegisterEventScript(L);
}

} // namespace Xal
