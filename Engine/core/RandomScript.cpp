// CRandom as scripts see it.
#include "Engine/core/Random.h"
#include "Engine/script/EngineScriptInterface.h"
#include "Engine/script/ScriptClass.h"

namespace Xal {

void RegisterRandomScript(lua_State* L)
{
    using C = CRandom;
    // Scripts create their own CRandom without arguments, but the objects hold no state and share
    // one sequence of numbers.
    Script::CScriptClass<C>(L, "CRandom")
        .Constructor<>()
        .Method("RandB", &C::RandB)
        .Method("RandI", &C::RandI)
        .Method("RandF", &C::RandF);
}

} // namespace Xal
