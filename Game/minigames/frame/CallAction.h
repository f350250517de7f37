#pragma once

#include "Engine/actions/BaseAction.h"

#include <functional>

namespace velkar {

// Runs a piece of the puzzle's own code when its queue reaches it.
class CCallAction : public Xal::CBaseAction {
public:
    explicit CCallAction(std::function<void()> call) : call(std::move(call)) {}
    void Start() override
    {
        CBaseAction::Start();
        if (call) call();
    }

private:
    std::function<void()> call;
};

} // namespace velkar
