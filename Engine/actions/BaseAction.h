#pragma once

#include "Engine/core/LifeSignal.h"

namespace pugi {
class xml_node;
}

namespace Xal {

// A timed change run by an action queue: started when the queue reaches it, stepped once
// a frame, finished at once on request. After blockTime the queue may already start the
// next action, so consecutive actions can overlap.
class CBaseAction {
public:
    CBaseAction() = default;
    explicit CBaseAction(float blockTime_) : blockTime(blockTime_) {}
    CBaseAction(const CBaseAction&) = delete;
    CBaseAction& operator=(const CBaseAction&) = delete;

    virtual bool LoadFromXML(const pugi::xml_node& element);
    virtual void Start();
    // Jumps to the final state at once.
    virtual void Finish() {}
    // The action's own time is used up.
    virtual bool IsDone() { return true; }
    // Advances by one frame and applies the interpolated value.
    virtual void Step() {}
    // Queues built from screen files own their actions through this base.
    virtual ~CBaseAction() = default;

    // Lets script handles refuse use once the action is deleted.
    const CLifeSignal& LifeSignal() const { return lifeSignal; }

    float blockElapsed = 0.0f;
    float blockTime = 0.0f;
    bool released = false;
    bool started = false;

private:
    CLifeSignal lifeSignal;
};

// The engine's frame time (clamped); 0 without an engine.
float FrameTime();

} // namespace Xal
