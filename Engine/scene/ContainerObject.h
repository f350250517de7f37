#pragma once

#include "Engine/scene/BaseObject.h"

namespace Xal {

// A grouping node: the usual root of a screen file. Events pass through it to its parent
// unless it is clickable itself, in which case they stop here.
class CContainerObject : public CBaseObject {
public:
    using CBaseObject::CBaseObject;
    void DispatchEvent(Event event, CBaseObject* sender) override
    {
        if (!clickable && parent) parent->DispatchEvent(std::move(event), sender);
    }
};

} // namespace Xal
