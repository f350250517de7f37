#pragma once

#include "Engine/actions/ActionQueue.h"
#include "Engine/actions/BaseAction.h"

#include <memory>
#include <vector>

namespace velkar {

// An action queue that owns the actions the game code gives it and destroys itself once
// they have all run. Attach it under an object that updates while the actions should run.
class CSequence : public Xal::CActionQueue {
public:
    explicit CSequence(std::string name = "Sequence") : CActionQueue(std::move(name)) {}

    template <typename T, typename... A>
    CSequence& Then(A&&... arguments)
    {
        owned.push_back(std::make_unique<T>(std::forward<A>(arguments)...));
        AddAction(owned.back().get());
        return *this;
    }

    int Update() override
    {
        const int result = CActionQueue::Update();
        if (IsEmpty() && !IsDestroyed()) Destroy();
        return result;
    }

private:
    std::vector<std::unique_ptr<Xal::CBaseAction>> owned;
};

} // namespace velkar
