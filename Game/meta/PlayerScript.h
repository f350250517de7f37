#pragma once

struct lua_State;

namespace Xal {
class CScriptManager;
}

namespace velkar {

// "CTessaryPlayer": the profile as scripts pass it around; it has no script methods.
void RegisterPlayerScript(lua_State* L);
// Points "g_GamePlayer" at the engine's current profile (set again at every level load,
// since the current profile changes in the player windows).
void PublishCurrentPlayer(Xal::CScriptManager& scripts);

} // namespace velkar
