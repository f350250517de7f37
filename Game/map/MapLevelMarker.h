#pragma once

#include "Engine/scene/BaseObject.h"

namespace game {

// One level on the world map (screen type "map_level_marker"): an inner button with the
// marker's own name, a level-number label "num_label" and the stars earned there.
class CMapLevelMarker : public Xal::CBaseObject {
public:
    static constexpr const char* kStarName = "star";

    explicit CMapLevelMarker(std::string name = "UnnamedObject") : CBaseObject(std::move(name)) {}

    // Events go on to the parent as they are.
    void DispatchEvent(Xal::Event event, Xal::CBaseObject* sender) override
    {
        if (parent) parent->DispatchEvent(std::move(event), sender);
    }

    // Moves the number label into labelsContainer (so every number is drawn above every
    // marker) and takes the inner button's size.
    void Attach(Xal::CBaseObject* labelsContainer);
    // Lays out n stars as the configuration describes for a marker with n stars.
    void SetStars(int n);
    // The inner button, or none.
    Xal::CBaseObject* Button() const { return GetChild(name, false); }
};

} // namespace game
