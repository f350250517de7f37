#pragma once

struct lua_State;

namespace Xal {

class CScriptManager;

// Registers every engine class and global, in the order scripts rely on; the game
// registers its own classes afterwards.
void RegisterEngineScriptInterface(CScriptManager& scripts);

// One registration per bound class group, each in a file beside what it binds.
void RegisterActionsScript(lua_State* L);
// Script callback actions call their functions in this state from now on.
void InstallScriptCallbackInvoker(lua_State* L);
void RegisterBaseObjectScript(lua_State* L);
void RegisterAnimatedObjectScript(lua_State* L);
void RegisterParticleObjectScript(lua_State* L);
void RegisterGraphicsObjectScript(lua_State* L);
void RegisterClipScript(lua_State* L);
void RegisterGuiLuaHelperScript(lua_State* L);
void RegisterBaseSceneScript(lua_State* L);
void RegisterTimeManagerScript(lua_State* L);
void RegisterSoundManagerScript(lua_State* L);
void RegisterRandomScript(lua_State* L);
void RegisterValueTypesScript(lua_State* L);
void RegisterEventScript(lua_State* L);

} // namespace Xal
