#pragma once

#include "Engine/core/Types.h"
#include "Engine/scene/GraphicsObject.h"
#include "Engine/scene/ObjectRef.h"
#include "Game/level/roads/RoadGraph.h"

#include <array>
#include <string>
#include <vector>

namespace Xal {
class CBaseObject;
class CGraphicsObject;
} // namespace Xal

namespace velkar {

// The dotted preview of the route to a blocking obstacle: a pool of dot images in the
// level's "sortable" layer, each shown, faded in and out, and given back when done.
class CPathMarkers {
public:
    // Dots a preview may show at once; a longer route stops there.
    static constexpr size_t kPoolSize = 100;
    // One candidate dot every this many units of road...
    static constexpr float kDotStep = 10.0f;
    // ...kept only when it is farther than this from the dot placed before it.
    static constexpr float kMinSpacing = 26.0f;
    // Opacity of a dot at its brightest, out of 255.
    static constexpr float kDotAlpha = 185.0f;
    static constexpr float kFadeSeconds = 0.4f;
    // Each dot starts this much later than the one before it.
    static constexpr float kDelayPerDot = 0.005f;
    static constexpr const char* kGoodDot = "images/hud/way_good.png";
    static constexpr const char* kBadDot = "images/hud/way_bad.png";

    struct SDot {
        Xal::Vector position;
        bool bad = false; // past the obstacle
    };

    // The dots of a route, in order, at most kPoolSize: along each segment, until a segment
    // starts at the obstacle's point good dots, from then on bad ones.
    static std::vector<SDot> PlanDots(const CRoadGraph& graph, const std::vector<int>& route, int blockerPoint);

    // Makes the pool: hidden 16 x 16 images "im" in layer 768 of sortable.
    void Create(Xal::CBaseObject& sortable);
    // Forgets the pool (its images belong to the tree that is being cleared).
    void Forget() { pool = {}; }
    // Shows the dots of a blocked route; the number placed.
    size_t Show(const CRoadGraph& graph, const std::vector<int>& route, int blockerPoint);
    size_t InUse() const;

private:
    struct SEntry {
        bool inUse = false;
        Xal::CObjectRef<Xal::CGraphicsObject> image; // a script may remove the layer
    };
    static void Free(void* entry, void*);

    std::array<SEntry, kPoolSize> pool{};
};

} // namespace velkar
