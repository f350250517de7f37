// Road files come from the level editor and from modders: any bytes must read into a road
// graph without a crash or a hang, and route finding on what was read must give what the
// walk over every simple path gives (checked on graphs small enough for that walk).
#include "Game/level/objects/BasePathObject.h"
#include "Game/level/roads/PathMarkers.h"
#include "Game/level/roads/RoadFileReader.h"
#include "Game/level/roads/RouteFinder.h"
#include "tests/support/ExhaustiveRoute.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <pugixml.hpp>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    pugi::xml_document document;
    if (!document.load_buffer(data, size)) return 0;
    velkar::CRoadGraph graph;
    velkar::ReadRoadGraph(document, "path.xml", graph, {});
    const int points = int(graph.PointCount());
    if (points == 0) return 0;
    // Obstacles stand where the file's objects say.
    std::vector<std::unique_ptr<velkar::CBasePathObject>> objects;
    std::vector<velkar::CBasePathObject*> blockers(graph.PointCount(), nullptr);
    for (pugi::xml_node object : document.child("objects").children("object")) {
        const int point = object.attribute("point").as_int();
        if (!graph.IsPoint(point) || blockers[size_t(point)]) continue;
        objects.push_back(std::make_unique<velkar::CBasePathObject>("Obstacle"));
        blockers[size_t(point)] = objects.back().get();
    }
    const bool small = points <= 9 && graph.Pairs().size() <= 16;
    for (int from = 0; from < std::min(points, 4); ++from)
        for (int to = points - 1; to >= std::max(0, points - 4); --to) {
            velkar::SRouteState fast;
            const std::vector<int> route = velkar::FindRoute(graph, from, to, blockers, fast);
            const int blockerPoint = fast.blocker ? int(std::find(blockers.begin(), blockers.end(), fast.blocker) -
                                                        blockers.begin())
                                                  : -1;
            velkar::CPathMarkers::PlanDots(graph, fast.blockedRoute, blockerPoint);
            if (!small) continue;
            velkar::SRouteState reference;
            if (testsupport::CExhaustiveRoute(graph, blockers).FindPath(from, to, reference) != route ||
                reference.blocker != fast.blocker || reference.blockedRoute != fast.blockedRoute)
                std::abort();
        }
    return 0;
}
