// A bound method called from Lua against a bare lua_CFunction doing the same work: one
// million SetPosition calls with a Vector on one object, per benchmark iteration.
#include "Engine/scene/BaseObject.h"
#include "Engine/script/Handle.h"
#include "Engine/script/Lua.h"
#include "Engine/script/ScriptManager.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <string>

namespace {

constexpr int kCalls = 1'000'000;

// The baseline: no checks, the object as a light pointer, the Vector read straight
// from its handle.
int BareSetPosition(lua_State* L)
{
    auto* object = static_cast<Xal::CBaseObject*>(lua_touserdata(L, 1));
    const auto* vector = static_cast<Xal::Script::SHandle*>(lua_touserdata(L, 2));
    object->SetPosition(*static_cast<const Xal::Vector*>(vector->object));
    return 0;
}

struct CallLoop {
    CallLoop()
    {
        scripts.Init();
        scripts.SetGlobal("object", &object);
        lua_pushlightuserdata(scripts.State(), &object);
        lua_setglobal(scripts.State(), "rawObject");
        lua_pushcfunction(scripts.State(), BareSetPosition);
        lua_setglobal(scripts.State(), "bareSetPosition");
        scripts.RunScript(nullptr, "vector = SLB.Vector(1, 2, 3)\n"
                                   "function bound(n) local o, v = object, vector for i = 1, n do o:SetPosition(v) end end\n"
                                   "function bare(n) local f, o, v = bareSetPosition, rawObject, vector\n"
                                   "  for i = 1, n do f(o, v) end end");
    }
    void Run(const char* function)
    {
        lua_getglobal(scripts.State(), function);
        lua_pushinteger(scripts.State(), kCalls);
        if (lua_pcall(scripts.State(), 1, 0, 0) != LUA_OK) std::fprintf(stderr, "%s\n", lua_tostring(scripts.State(), -1));
    }

    Xal::CScriptManager scripts;
    Xal::CBaseObject object{"bench"};
};

void Measure(benchmark::State& state, const char* function)
{
    CallLoop loop;
    for (auto _ : state) loop.Run(function);
    state.counters["ns_per_call"] = benchmark::Counter(double(state.iterations()) * kCalls,
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BareCFunction(benchmark::State& state) { Measure(state, "bare"); }
void BoundSetPosition(benchmark::State& state) { Measure(state, "bound"); }

BENCHMARK(BareCFunction)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BoundSetPosition)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);

// Prints the runs as usual and, at the end, the bound median over the bare median (CPU time:
// the wall clock of a shared machine is noisy).
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs)
            if (run.aggregate_name == "median") medians[run.run_name.function_name] = run.GetAdjustedCPUTime();
        ConsoleReporter::ReportRuns(runs);
    }
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        const double bare = medians["BareCFunction"], bound = medians["BoundSetPosition"];
        if (bare > 0 && bound > 0)
            std::printf("median ns per call: bare %.1f, bound %.1f; ratio bound/bare %.2f\n", bare * 1e6 / kCalls,
                        bound * 1e6 / kCalls, bound / bare);
    }

private:
    std::map<std::string, double> medians;
};

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
