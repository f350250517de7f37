// The clock as scripts see it, under the script name CTimeManager.
#include "Engine/core/TimeManager.h"
#include "Engine/script/EngineScriptInterface.h"
#include "Engine/script/ScriptClass.h"

namespace Xal {

namespace {

ITimeManager* MakeClock() { return new CTimeManager(); }

} // namespace

void RegisterTimeManagerScript(lua_State* L)
{
    Script::CScriptClass<ITimeManager>(L, "CTimeManager")
        .Constructor(&MakeClock)
        .Method("ReadTimer", &ITimeManager::ReadTimer);
}

} // namespace Xal
