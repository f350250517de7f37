// Route finding for orders: the largest road graph among the level files, and a 200-point
// grid-like stress graph, each queried from one far corner to the other with obstacles on
// the roads. Baselines measured in the same process: the walk over every simple path on
// the level graph and on small full grids (where it grows fast), and one plain breadth-first
// pass over the stress graph.
#include "Game/level/objects/BasePathObject.h"
#include "Game/level/roads/RoadFileReader.h"
#include "Game/level/roads/RouteFinder.h"
#include "tests/support/ExhaustiveRoute.h"

#include <benchmark/benchmark.h>
#include <deque>
#include <filesystem>
#include <memory>
#include <pugixml.hpp>
#include <random>

namespace {

struct SField {
    velkar::CRoadGraph graph;
    std::vector<std::unique_ptr<velkar::CBasePathObject>> objects;
    std::vector<velkar::CBasePathObject*> blockers;
    int from = 0;
    int to = 0;

    void Block(int point)
    {
        objects.push_back(std::make_unique<velkar::CBasePathObject>("Obstacle"));
        blockers[size_t(point)] = objects.back().get();
    }
};

// The level file with the most points; its obstacles stand where its objects stand.
SField& LevelGraph()
{
    static SField field = [] {
        SField best;
        for (const auto& entry : std::filesystem::directory_iterator(XAL_SOURCE_DIR "/data/xml/levels")) {
            pugi::xml_document document;
            if (!document.load_file((entry.path() / "path.xml").c_str())) continue;
            SField candidate;
            velkar::ReadRoadGraph(document, entry.path().string(), candidate.graph, {});
            if (candidate.graph.PointCount() <= best.graph.PointCount()) continue;
            candidate.blockers.assign(candidate.graph.PointCount(), nullptr);
            for (pugi::xml_node object : document.child("objects").children("object")) {
                const int point = object.attribute("point").as_int();
                if (candidate.graph.IsPoint(point) && std::string(object.attribute("resource_id").value()) != "game_house_main")
                    candidate.Block(point);
            }
            candidate.to = int(candidate.graph.PointCount()) - 1;
            best = std::move(candidate);
        }
        return best;
    }();
    return field;
}

// A full rows x columns grid without obstacles: the walk over every simple path is at its
// slowest there.
SField FullGrid(int rows, int columns)
{
    SField field;
    field.graph.ResizePoints(size_t(rows * columns));
    field.blockers.assign(size_t(rows * columns), nullptr);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            if (c + 1 < columns) field.graph.AddPair(r * columns + c, r * columns + c + 1);
            if (r + 1 < rows) field.graph.AddPair(r * columns + c, (r + 1) * columns + c);
        }
    field.to = rows * columns - 1;
    return field;
}

// 10 rows of 20 points joined to their right and lower neighbours, about one road in eight
// missing and every fifth point blocked; wall = true closes a whole column so that only a
// blocked route exists.
SField GridGraph(bool wall)
{
    constexpr int kRows = 10, kColumns = 20;
    SField field;
    field.graph.ResizePoints(kRows * kColumns);
    field.blockers.assign(kRows * kColumns, nullptr);
    std::mt19937 random(7);
    const auto at = [](int r, int c) { return r * kColumns + c; };
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kColumns; ++c) {
            if (c + 1 < kColumns && random() % 8 != 0) field.graph.AddPair(at(r, c), at(r, c + 1));
            if (r + 1 < kRows && random() % 8 != 0) field.graph.AddPair(at(r, c), at(r + 1, c));
            const bool corner = (r == 0 && c == 0) || (r == kRows - 1 && c == kColumns - 1);
            if (!corner && (wall ? c == kColumns / 2 : random() % 5 == 0)) field.Block(at(r, c));
        }
    field.to = at(kRows - 1, kColumns - 1);
    return field;
}

void Fast(benchmark::State& state, SField& field)
{
    velkar::SRouteState out;
    for (auto _ : state) benchmark::DoNotOptimize(velkar::FindRoute(field.graph, field.from, field.to, field.blockers, out));
    state.counters["route_points"] = double(velkar::FindRoute(field.graph, field.from, field.to, field.blockers, out).size());
    state.counters["blocked_points"] = double(out.blockedRoute.size());
}

void LevelFast(benchmark::State& state)
{
    state.counters["points"] = double(LevelGraph().graph.PointCount());
    Fast(state, LevelGraph());
}

void LevelExhaustive(benchmark::State& state)
{
    SField& field = LevelGraph();
    testsupport::CExhaustiveRoute reference(field.graph, field.blockers);
    velkar::SRouteState out;
    for (auto _ : state) benchmark::DoNotOptimize(reference.FindPath(field.from, field.to, out));
}

void GridFast(benchmark::State& state)
{
    SField field = GridGraph(state.range(0) != 0);
    Fast(state, field);
}

// One breadth-first pass from the start over the same pairs, nothing else.
void GridPlainBreadthFirst(benchmark::State& state)
{
    SField field = GridGraph(false);
    const auto& graph = field.graph;
    std::vector<int> distance(graph.PointCount());
    for (auto _ : state) {
        std::fill(distance.begin(), distance.end(), -1);
        std::deque<int> open{field.from};
        distance[size_t(field.from)] = 0;
        while (!open.empty()) {
            const int point = open.front();
            open.pop_front();
            for (const int pair : graph.Point(point).pairs) {
                const int next = graph.Pairs()[size_t(pair)].OtherEnd(point);
                if (distance[size_t(next)] < 0) {
                    distance[size_t(next)] = distance[size_t(point)] + 1;
                    open.push_back(next);
                }
            }
        }
        benchmark::DoNotOptimize(distance.data());
    }
}

// The growth of the walk over every simple path, against the same graph for the fast search.
void SmallGridExhaustive(benchmark::State& state)
{
    SField field = FullGrid(5, int(state.range(0)));
    testsupport::CExhaustiveRoute reference(field.graph, field.blockers);
    velkar::SRouteState out;
    for (auto _ : state) benchmark::DoNotOptimize(reference.FindPath(field.from, field.to, out));
}

void SmallGridFast(benchmark::State& state)
{
    SField field = FullGrid(5, int(state.range(0)));
    Fast(state, field);
}

BENCHMARK(SmallGridExhaustive)->Arg(4)->Arg(5)->Arg(6)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(SmallGridFast)->Arg(6)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(LevelExhaustive)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(LevelFast)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(GridPlainBreadthFirst)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(GridFast)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace

BENCHMARK_MAIN();
