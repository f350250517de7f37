// Update and draw of 10,000 live particles on the null graphics device, in ns per particle
// per frame, against 10,000 moving sprites (the scene tree's own per-object cost) measured
// in the same process.
#include "Engine/core/Engine.h"
#include "Engine/core/SineTable.h"
#include "Engine/render/null/NullGraphicsDevice.h"
#include "Engine/scene/Emmiter.h"
#include "Engine/scene/GraphicsObject.h"
#include "Engine/scene/ParticleObject.h"

#include <benchmark/benchmark.h>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

namespace {

// Used as the sprite count and as the divisor in Report. The emitter's count in the XML below is a
// separate literal and has to match it.
constexpr int kCount = 10000;
constexpr double kFrame = 0.016;

// Owns the data folder and a started engine for one run. Both benchmarks advance through Frame, so
// they time the same update and draw path and differ only in what is in the scene.
struct Field {
    Field()
    {
        folder = std::filesystem::temp_directory_path() / ("xal-bench-particles-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder / "Resources/xml");
        // Every particle lives for the whole run and spins, so every frame moves, turns,
        // recolours and redraws all of them.
        std::ofstream(folder / "Resources/xml/bench.xml") << R"(<emitter count="10000" id="bench">
            <velocity velocity="-5" max_velocity="5"/><angle angle="0" max_angle="360"/>
            <size sizex="4" sizey="8" sizez="2" maxsizex="6" maxsizey="10" maxsizez="3"/>
            <color><start a="255" r="255" g="200" b="100"/><mid a="200" r="255" g="120" b="40"/><end a="0" r="200" g="40" b="0"/></color>
            <life_time time="100000" max_time="100000"/><angular_velocity velocity="-1" max_velocity="1"/>
            <speed speed="1" max_speed="3"/><emission_rate rate="10000"/><additive additive="1"/>
            <zone type="rectangle" p1="900" p2="700"/></emitter>)";
        // The XML stream above was a temporary, so the file is already closed and complete here.
        engine = std::make_unique<Xal::CEngine>(Xal::SEngineSetup{folder.string(), {}, {}});
        // Filled before the engine starts and before any emitter runs.
        Xal::SineTable::Fill();
        engine->Start();
        static_cast<Xal::CNullGraphicsDevice*>(engine->render.Device())->keepVertices = false;
        // Set once for the whole run, since Frame calls scenes.Update() directly and not the
        // engine's own update.
        engine->frameDelta = kFrame;
    }
    ~Field()
    {
        // The engine is destroyed before the folder it was given is deleted.
        engine.reset();
        std::error_code error;
        std::filesystem::remove_all(folder, error);
    }
    void Frame()
    {
        engine->scenes.Update();
        engine->Draw();
    }
    std::filesystem::path folder;
    std::unique_ptr<Xal::CEngine> engine;
};

// Inverts the rate into seconds per object: a 2 ms frame over 10,000 objects shows as 200n.
void Report(benchmark::State& state)
{
    state.counters["ns_per_object"] =
        benchmark::Counter(double(state.iterations()) * kCount, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void Particles(benchmark::State& state)
{
    Field field;
    auto* effect = new Xal::CParticleObject("effect");
    field.engine->scenes.Root().AddChild(effect);
    effect->Init("xml/bench.xml", true, 0);
    // One untimed frame lets the emitter fill its pool. The check then wants exactly kCount,
    // because Report divides by that number however many particles are alive.
    field.Frame();
    if (effect->GetEmitter()->ActiveCount() != kCount) state.SkipWithError("the pool did not fill");
    for (auto _ : state) field.Frame();
    Report(state);
    // Taken from the last frame drawn, not averaged over the run.
    state.counters["draw_calls"] = field.engine->render.DrawCallsLastFrame();
}

// Baseline: as many sprites, each moved every frame so its quad is rebuilt.
void MovingSprites(benchmark::State& state)
{
    Field field;
    auto* layer = new Xal::CBaseObject("layer");
    field.engine->scenes.Root().AddChild(layer);
    std::vector<Xal::CGraphicsObject*> sprites;
    for (int i = 0; i < kCount; ++i) {
        auto* sprite = new Xal::CGraphicsObject("sprite");
        sprite->SetTextureResource(field.engine->textures->PlaceholderResource());
        // Every sprite gets the same 6 x 6 size, whatever texture it shows.
        sprite->SetSize({6, 6, 0});
        layer->AddChild(sprite);
        sprites.push_back(sprite);
    }
    int frame = 0;
    for (auto _ : state) {
        ++frame;
        // A grid of 100 columns 9 apart and 100 rows 7 apart, shifted right by 0 to 6 units.
        // Sprite 205 in frame 9 sits at 45 - 450 + 2 = -403, y -336. The shift differs between
        // consecutive frames, even when it wraps from 6 to 0, so no sprite ever stands still.
        for (size_t i = 0; i < sprites.size(); ++i)
            sprites[i]->SetPosition({float(i % 100) * 9.0f - 450.0f + float(frame % 7), float(i / 100) * 7.0f - 350.0f, 0});
        field.Frame();
    }
    Report(state);
}

// Each repetition calls the function again and builds a new Field, outside the timed loop.
BENCHMARK(MovingSprites)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(Particles)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace

BENCHMARK_MAIN();
