#pragma once

#include "Engine/actions/BaseAction.h"
#include "Engine/scene/BaseObject.h"

#include <deque>
#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

namespace Xal {

// Runs actions in sequence while its update pass runs (attached to the tree under visible
// ancestors). It does not own the actions it runs, except those it built itself from a
// screen file ("action_queue" elements, whose action elements come from the engine's
// action factory).
class CActionQueue : public CBaseObject {
public:
    explicit CActionQueue(std::string name = "ActionQueue") : CBaseObject(std::move(name)) {}
    ~CActionQueue() override;

    int Update() override;
    void LoadAttributes(const pugi::xml_node& element) override;

    void AddAction(CBaseAction* action);
    // Appends in order up to the first empty entry.
    void AddActions(std::initializer_list<CBaseAction*> list);
    // Finishes and removes every action, front first, started or not.
    void Stop();
    // Finishes and removes the front action; an emptied queue destroys itself.
    void Skip();
    // Offered to scripts; a queue runs whenever its update pass runs.
    void Start() {}
    void Pause() {}

    bool IsEmpty() const { return actions.empty(); }
    size_t Count() const { return actions.size(); }
    CBaseAction* Front() const { return actions.empty() ? nullptr : actions.front(); }

    // Told once for every action that leaves the queue (done, stopped, skipped or still
    // queued when the queue is deleted); scripts keep their actions alive until then.
    std::function<void(CBaseAction*)> onActionLeft;

private:
    // Adds a frame to the action's block time, releases it when that is used up, steps it.
    static void Advance(CBaseAction& action, float dt);
    void Remove(size_t index);
    void Left(CBaseAction* action);

    std::deque<CBaseAction*> actions;
    std::vector<std::unique_ptr<CBaseAction>> owned;
};

} // namespace Xal
