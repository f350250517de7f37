#pragma once

#include "Engine/actions/ActionQueue.h"

namespace Xal {

// The factory scripts use for queues; it keeps no state.
class CActionHelper {
public:
    // A new, detached queue: the caller attaches it to the tree for it to run.
    CActionQueue* CreateActionsQueue() const { return new CActionQueue(); }
    void AddActionToQueue(CActionQueue* queue, CBaseAction* action) const
    {
        if (queue) queue->AddAction(action);
    }
};

} // namespace Xal
