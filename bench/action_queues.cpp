// Update cost of action queues on the null graphics device: 10,000 sprites, each with a
// queue of a move and a fade running side by side (the move blocks for no time, so both
// are stepped every frame). Baseline: the same sprites moved and faded by a plain loop
// doing the same interpolation, in the same process.
#include "Engine/actions/ActionQueue.h"
#include "Engine/actions/AlphaActions.h"
#include "Engine/actions/Easing.h"
#include "Engine/actions/MoveActions.h"
#include "Engine/core/Engine.h"
#include "Engine/scene/GraphicsObject.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <vector>

namespace {

constexpr int kObjects = 10000;
constexpr int kActionsPerQueue = 2;
// Long enough that no action ends while the benchmark runs.
constexpr float kDuration = 1.0e6f;
constexpr double kFrame = 0.016;

struct Field {
    explicit Field(bool withQueues)
    {
        engine = std::make_unique<Xal::CEngine>();
        engine->Start();
        engine->frameDelta = kFrame;
        auto* layer = new Xal::CBaseObject("layer");
        engine->scenes.Root().AddChild(layer);
        // The queues live beside the sprites, as a scene keeps the queues it starts.
        auto* queues = new Xal::CBaseObject("queues");
        engine->scenes.Root().AddChild(queues);
        for (int i = 0; i < kObjects; ++i) {
            auto* sprite = new Xal::CGraphicsObject("sprite");
            sprite->SetTextureResource(engine->textures->PlaceholderResource());
            sprite->SetPosition({float(i % 100) * 10.0f - 500.0f, float(i / 100) * 7.0f - 350.0f, 0});
            layer->AddChild(sprite);
            sprites.push_back(sprite);
            if (!withQueues) continue;
            auto move = std::make_unique<Xal::CMoveByAction>(sprite, kDuration, Xal::Vector(300, 0, 0), 0.0f);
            auto fade = std::make_unique<Xal::CAlphaToAction>(sprite, kDuration, 0.0f, -1.0f);
            auto* queue = new Xal::CActionQueue();
            queue->AddActions({move.get(), fade.get(), nullptr});
            queues->AddChild(queue);
            actions.push_back(std::move(move));
            actions.push_back(std::move(fade));
        }
        // Both actions of every queue are running from the second frame on.
        engine->scenes.Update();
        engine->scenes.Update();
    }
    std::unique_ptr<Xal::CEngine> engine;
    std::vector<Xal::CGraphicsObject*> sprites;
    std::vector<std::unique_ptr<Xal::CBaseAction>> actions;
};

void Report(benchmark::State& state)
{
    state.counters["ns_per_action"] =
        benchmark::Counter(double(state.iterations()) * kObjects * kActionsPerQueue,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// Baseline: the same work without queues: one loop sets the interpolated position and
// alpha of every sprite, then the tree's update pass runs.
void PlainLoop(benchmark::State& state)
{
    Field field(false);
    float elapsed = 0.0f;
    for (auto _ : state) {
        elapsed += float(kFrame);
        for (Xal::CGraphicsObject* sprite : field.sprites) {
            const Xal::Vector p = sprite->GetPosition();
            sprite->SetPosition({Xal::Ease(0, elapsed, p.x, 300, kDuration), Xal::Ease(0, elapsed, p.y, 0, kDuration), 0});
            Xal::Color c = sprite->GetOwnColor();
            c.argb = (c.argb & 0x00FFFFFFu) | (uint32_t(Xal::Ease(0, elapsed, 255, -255, kDuration)) << 24);
            sprite->SetColor(c, true);
        }
        field.engine->scenes.Update();
    }
    Report(state);
}

void Queues(benchmark::State& state)
{
    Field field(true);
    for (auto _ : state) field.engine->scenes.Update();
    Report(state);
}

BENCHMARK(PlainLoop)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(Queues)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace

BENCHMARK_MAIN();
