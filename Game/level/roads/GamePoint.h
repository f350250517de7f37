#pragma once

#include "Engine/core/LifeSignal.h"
#include "Engine/core/Types.h"

#include <string>
#include <vector>

namespace velkar {

// One point of a level's road network.
struct GamePoint {
    // What crossing the point asks of an order.
    enum AdditionalType { Ordinary = 0, Water = 1, FirstWorkerOnly = 2 };

    Xal::Vector position;   // in the space of the level's "sortable" layer
    std::vector<int> pairs; // indices of every pair touching the point, in file order
    int id = 0;             // equals the point's index
    std::string stepScript; // run each time a person following a route reaches the point
    std::string initScript; // run once after the point is loaded
    int additionalType = Ordinary;

    // Scripts hold points through "g_Point"; their handles learn here that a reload freed it.
    const Xal::CLifeSignal& LifeSignal() const { return lifeSignal; }

private:
    Xal::CLifeSignal lifeSignal;
};

// An undirected road between two points (indices into the point vector).
struct SRoadPair {
    int p1 = 0;
    int p2 = 0;

    int OtherEnd(int point) const { return point == p1 ? p2 : p1; }
};

} // namespace velkar
