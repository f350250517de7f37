/*
 * Runs the callback before destroying the window; the IsDestroyed check keeps later updates from
 * repeating either.
 */
#include "Game/minigames/frame/StandInMinigame.h"

#include "Engine/core/Log.h"

namespace velkar {

int CStandInMinigame::Update()
{
    if (!IsDestroyed()) {
        Xal::Info("Minigame \"%s\" is not built yet; it ends at once", GetId().c_str());
        RunCallback();
        Destroy();
    }
    return 0;
}

} // namespace velkar
