#pragma once

#include "Engine/actions/BaseAction.h"
#include "Engine/core/Types.h"
#include "Engine/scene/ObjectRef.h"

namespace Xal {

class CBaseObject;

// An action on one scene object over a duration. A duration of 0 applies the end state at
// Start. A target of none leaves the action inert: it is built with every field zero.
class CTargetAction : public CBaseAction {
public:
    CTargetAction() = default;
    // A negative block time takes the duration.
    CTargetAction(CBaseObject* target, float time, float blockTime);

    // An action whose target was deleted (a script destroyed it, a callback took it away) is
    // over: nothing is left to change.
    bool IsDone() override { return elapsed >= time || target.Expired(); }

    CObjectRef<CBaseObject> target; // not owned; null once the object is deleted
    float time = 0.0f;
    float elapsed = 0.0f;
    // Index into the easing table; actions run linear unless told otherwise.
    int easing = 0;

protected:
    // Adds a frame to elapsed (at most time); false when there is nothing to step.
    bool AdvanceElapsed();
    float Eased(float start, float delta) const;
    // Reads "object_id", "time", "block_time" and "easing". On failure nothing is changed.
    bool LoadTarget(const pugi::xml_node& element);
};

// How actions change objects: the alpha goes into the own colour (truncated to 0-255),
// positions through SetPosition, scales through SetScale.
void SetObjectAlpha(CBaseObject& object, float alpha);
float GetObjectAlpha(const CBaseObject& object);

} // namespace Xal
