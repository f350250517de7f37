#pragma once

// Helpers shared by the game's script classes.

#include <functional>

namespace Xal {
class CCallbackLUAAction;
}

namespace velkar {

// Starts a script's callback action later, if the action still lives then.
std::function<void()> LaterCallback(Xal::CCallbackLUAAction* action);

} // namespace velkar
