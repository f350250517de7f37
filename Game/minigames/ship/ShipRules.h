#pragma once

#include "Engine/core/Types.h"
#include "Game/minigames/frame/BreadthFirst.h"
#include "Game/minigames/ship/ShipStage.h"

#include <vector>

namespace ship {

// The rules of sailing a stage, apart from any picture: motion, chase and what sinks.

// The ship sails toward the anchor at |dx| + |dy| units a second.
Xal::Vector SailToward(const Xal::Vector& ship, const Xal::Vector& anchor, float dt);
// 2 |dx| + 2 |dy| between a pirate and the ship is below this: the pirate gives chase.
constexpr float kChaseRange = 300.0f;
bool Chases(const Xal::Vector& pirate, const Xal::Vector& ship);
// One chase step of speed units a second toward the ship.
Xal::Vector ChaseStep(const Xal::Vector& pirate, const Xal::Vector& ship, float speed, float dt);
// Axis-aligned boxes of size centred on a and b overlap.
bool BoxesOverlap(const Xal::Vector& a, const Xal::Vector& sizeA, const Xal::Vector& b, const Xal::Vector& sizeB);

// Rocks and shores with their bounding boxes, so most are passed over at a glance.
class CObstacles {
public:
    explicit CObstacles(const SStage& stage);
    // A corner of the box of size centred on at lies in a rock or a shore, or a corner of
    // a rock or a shore lies in the box.
    bool BoxHits(const Xal::Vector& at, const Xal::Vector& size) const;
    bool PointHits(float x, float y) const;

private:
    struct SShape {
        velkar::Polygon polygon;
        float x0, y0, x1, y1;
    };
    std::vector<SShape> shapes;
};

// The checkpoint after current that position has entered, or -1: only the next one counts.
int PassedCheckpoint(const SStage& stage, int current, const Xal::Vector& position);

// A way for a ship of size from checkpoint from's place into the zone of the checkpoint
// after it, on a grid of cells, keeping clear of rocks and shores (and of the pirates'
// chase range when avoidPirates and there is such a way). Points in window coordinates.
struct SWay {
    velkar::ESolveOutcome outcome = velkar::ESolveOutcome::Unsolvable;
    std::vector<Xal::Vector> points;
};
SWay FindWay(const SStage& stage, const CObstacles& obstacles, const Xal::Vector& size, const Xal::Vector& from, int checkpoint,
             bool avoidPirates);
// Whether every checkpoint can be reached from the one before, and what is wrong if not.
velkar::ESolveOutcome CheckStage(const SStage& stage, const Xal::Vector& shipSize, const std::string& file);

} // namespace ship
