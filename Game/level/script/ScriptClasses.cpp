/*
 * Wraps a script action in a callable that starts it while it still lives; null gives an empty
 * function.
 */
#include "Game/level/script/ScriptClasses.h"

#include "Engine/actions/CallbackActions.h"

namespace velkar {

std::function<void()> LaterCallback(Xal::CCallbackLUAAction* action)
{
    if (!action) return {};
    return [action, alive = action->LifeSignal().Watch()] {
        if (*alive) action->Start();
    };
}

} // namespace velkar
