#include "Engine/actions/ActionQueue.h"

#include "Engine/actions/ActionFactory.h"
#include "Engine/core/Engine.h"

#include <pugixml.hpp>
#include <string_view>

namespace Xal {

void CActionQueue::Advance(CBaseAction& action, float dt)
{
    action.blockElapsed += dt;
    if (action.blockElapsed >= action.blockTime) action.released = true;
    action.Step();
}

CActionQueue::~CActionQueue()
{
    while (!actions.empty()) Remove(actions.size() - 1);
}

void CActionQueue::Remove(size_t index)
{
    CBaseAction* action = actions[index];
    actions.erase(actions.begin() + std::ptrdiff_t(index));
    Left(action);
}

void CActionQueue::Left(CBaseAction* action)
{
    if (onActionLeft) onActionLeft(action);
}

int CActionQueue::Update()
{
    const int base = CBaseObject::Update();
    if (base > 1) return base;
    if (actions.empty()) return 0;
    const float dt = FrameTime();
    // Start and steps may run program code (callbacks) that changes the queue, or even takes
    // it out of the tree and deletes it; the walk ends quietly when the queue is gone or the
    // action it holds is no longer where it was.
    const auto alive = LifeSignal().Watch();
    size_t index = 0;
    CBaseAction* action = actions.front();
    const auto startIfNew = [&] {
        if (!action->started) action->Start();
        return *alive && index < actions.size() && actions[index] == action;
    };
    if (!startIfNew()) return 0;
    // Every released action from the front is stepped; the first one still blocking ends the
    // walk. A released action found done leaves the queue, and one that blocked for no time
    // at all lets the whole update run again, so such actions chain within one frame.
    while (action->released) {
        if (action->IsDone()) {
            const bool chain = action->blockTime == 0.0f;
            // Told only after its last step: what runs in between may free a released action.
            actions.erase(actions.begin() + std::ptrdiff_t(index));
            if (actions.empty()) {
                Left(action);
                return 0;
            }
            if (chain) Update();
            if (!*alive) return 0;
            Advance(*action, dt);
            if (*alive) Left(action);
            return 0;
        }
        Advance(*action, dt);
        if (!*alive) return 0;
        if (++index >= actions.size()) break;
        action = actions[index];
        if (!startIfNew()) return 0;
    }
    // The last action reached gets its step here too: a removed one once more (its values
    // are final already), a released last one a second time this frame.
    Advance(*action, dt);
    return 0;
}

void CActionQueue::AddAction(CBaseAction* action)
{
    if (action) actions.push_back(action);
}

void CActionQueue::AddActions(std::initializer_list<CBaseAction*> list)
{
    for (CBaseAction* action : list) {
        if (!action) break;
        actions.push_back(action);
    }
}

void CActionQueue::Stop()
{
    while (!actions.empty()) {
        CBaseAction* front = actions.front();
        front->Finish();
        if (!actions.empty() && actions.front() == front) Remove(0);
    }
}

void CActionQueue::Skip()
{
    if (!actions.empty()) {
        CBaseAction* front = actions.front();
        front->Finish();
        if (!actions.empty() && actions.front() == front) Remove(0);
    }
    if (actions.empty()) Destroy();
}

void CActionQueue::LoadAttributes(const pugi::xml_node& element)
{
    if (!HasEngine()) return;
    for (pugi::xml_node node : element.children()) {
        if (node.type() != pugi::node_element || std::string_view(node.name()) == "object") continue;
        std::unique_ptr<CBaseAction> action = GetEngine().actionFactory.Create(node);
        if (!action) continue; // the factory said why
        actions.push_back(action.get());
        owned.push_back(std::move(action));
    }
}

} // namespace Xal
