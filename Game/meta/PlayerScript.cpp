/*
 * Makes the profile class known to Lua and sets the global for the current profile, passing null
 * without a player.
 */
#include "Game/meta/PlayerScript.h"

#include "Engine/script/ScriptClass.h"
#include "Engine/script/ScriptManager.h"
#include "Game/meta/VelkarPlayer.h"

namespace velkar {

void RegisterPlayerScript(lua_State* L) { Xal::Script::CScriptClass<CVelkarPlayer>(L, "CTessaryPlayer"); }

void PublishCurrentPlayer(Xal::CScriptManager& scripts) { scripts.SetGlobal("g_GamePlayer", CurrentPlayer()); }

} // namespace velkar
