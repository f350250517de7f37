// CAnimatedObject as scripts see it.
#include "Engine/actions/CallbackActions.h"
#include "Engine/scene/AnimatedObject.h"
#include "Engine/script/EngineScriptInterface.h"
#include "Engine/script/ScriptClass.h"

namespace Xal {

namespace {
// The frame starts the script's callback action, for as long as that action lives.
void SetCallbackAction(CAnimatedObject& object, int frame, CCallbackLUAAction* action)
{
    if (!action) {
        object.SetCallback(frame, nullptr);
        return;
    }
    object.SetCallback(frame, [action, alive = action->LifeSignal().Watch()] {
        if (*alive) action->Start();
    });
}
} // namespace

void RegisterAnimatedObjectScript(lua_State* L)
{
    using C = CAnimatedObject;
    Script::CScriptClass<C>(L, "CAnimatedObject")
        .Bases<CBaseObject>()
        .Constructor<std::string>()
        .Method("Play", &C::Play)
        .Method("Pause", &C::Pause)
        .Method("Init", &C::Init)
        .Method("SetCallback", &SetCallbackAction)
        .Method("Stop", &C::Stop);
}

} // namespace Xal
