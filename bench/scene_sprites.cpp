// Update and draw of a tree of moving sprites on the null graphics device: the cost the
// scene tree adds per sprite per frame (placement, quad rebuild, batching).
#include "Engine/core/Engine.h"
#include "Engine/render/null/NullGraphicsDevice.h"
#include "Engine/scene/GraphicsObject.h"

#include <benchmark/benchmark.h>
#include <cmath>
#include <memory>
#include <vector>

namespace {

struct SpriteField {
    explicit SpriteField(int count, bool moving) : moving(moving)
    {
        engine = std::make_unique<Xal::CEngine>();
        engine->Start();
        device = static_cast<Xal::CNullGraphicsDevice*>(engine->render.Device());
        device->keepVertices = false;
        auto* layer = new Xal::CBaseObject("layer");
        engine->scenes.Root().AddChild(layer);
        for (int i = 0; i < count; ++i) {
            auto* sprite = new Xal::CGraphicsObject("sprite");
            // All sprites share the placeholder texture, as sprites of one atlas share it.
            sprite->SetTextureResource(engine->textures->PlaceholderResource());
            sprite->SetPosition({float(i % 100) * 10.0f - 500.0f, float(i / 100) * 7.0f - 350.0f, 0});
            sprite->SetRotation(float(i % 360));
            layer->AddChild(sprite);
            sprites.push_back(sprite);
        }
    }
    void Frame(int frame)
    {
        if (moving)
            for (size_t i = 0; i < sprites.size(); ++i) {
                const Xal::Vector p = sprites[i]->GetPosition();
                sprites[i]->SetPosition({p.x + std::sin(float(frame + int(i))) , p.y, 0});
            }
        engine->scenes.Update();
        engine->Draw();
    }
    std::unique_ptr<Xal::CEngine> engine;
    Xal::CNullGraphicsDevice* device = nullptr;
    std::vector<Xal::CGraphicsObject*> sprites;
    bool moving;
};

void RunField(benchmark::State& state, bool moving)
{
    SpriteField field(int(state.range(0)), moving);
    int frame = 0;
    for (auto _ : state) field.Frame(frame++);
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.counters["ns_per_sprite"] = benchmark::Counter(
        double(state.iterations()) * double(state.range(0)),
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["draw_calls"] = field.engine->render.DrawCallsLastFrame();
}

// Baseline: the same tree standing still (no placement changes, no quad rebuilds).
void StillSprites(benchmark::State& state) { RunField(state, false); }
void MovingSprites(benchmark::State& state) { RunField(state, true); }

BENCHMARK(StillSprites)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(MovingSprites)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
