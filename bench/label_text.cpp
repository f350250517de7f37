// 1,000 labels of 40 characters whose text changes every frame, updated and drawn on the
// null graphics device: the cost of laying text out per glyph. The baseline in the same
// process is as many plain sprites moved every frame, the scene tree's own cost per quad.
#include "Engine/core/Engine.h"
#include "Engine/render/PngWriter.h"
#include "Engine/render/null/NullGraphicsDevice.h"
#include "Engine/scene/GraphicsObject.h"
#include "Engine/text/LabelObject.h"
#include "bench/support/AsciiFont.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <unistd.h>
#include <memory>
#include <string>
#include <vector>

namespace {

// Labels and characters per label; their product, 40,000, is also the sprite count of the
// baseline, so both benchmarks divide by the same number of quads.
constexpr int kLabels = 1000;
constexpr int kCharacters = 40;

// Owns the temporary folder and the engine of one benchmark run. The folder name depends only on
// the process id, so two of these must not be alive at once: the first one destroyed would delete
// the other's files.
struct SBench {
    SBench()
    {
        // A data folder holding the glyph page, as the game's fonts have one.
        folder = std::filesystem::temp_directory_path() / ("xal-bench-label-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder / "Resources/fonts");
        const std::vector<uint8_t> page(size_t(256) * 256 * 4, 0xFF);
        // The page is written before the engine starts. It is 256 x 256 opaque white RGBA, 262,144
        // bytes.
        Xal::WritePng((folder / "Resources/fonts/bench.png").string(), page.data(), 256, 256);
        Xal::SEngineSetup setup;
        setup.workingFolder = folder.string();
        engine = std::make_unique<Xal::CEngine>(std::move(setup));
        engine->Start();
        // The cast is unchecked and relies on this setup giving the engine a null device.
        static_cast<Xal::CNullGraphicsDevice*>(engine->render.Device())->keepVertices = false;
    }
    ~SBench()
    {
        // The engine goes first, while its folder still exists. Passing an error code keeps
        // remove_all from throwing out of the destructor.
        engine.reset();
        std::error_code error;
        std::filesystem::remove_all(folder, error);
    }
    std::filesystem::path folder;
    std::unique_ptr<Xal::CEngine> engine;
};

// Forty characters without spaces, different for every label and frame.
std::u16string Text(int label, int frame)
{
    std::u16string text(kCharacters, u'a');
    // Codes stay within 33 to 126, the printable ASCII range without the space. Label 1 in frame 2
    // starts at 33 + 33 % 94 = 66, 'B'. A new frame shifts each code by 13 places, so every
    // character differs from the frame before.
    for (int i = 0; i < kCharacters; ++i) text[size_t(i)] = char16_t(33 + (label * 7 + frame * 13 + i * 3) % 94);
    return text;
}

void LabelsChangingText(benchmark::State& state)
{
    SBench bench;
    bench.engine->fonts.Add("bench", bench::AsciiFont("fonts/bench.png"));
    auto font = bench.engine->fonts.Get("bench");
    std::vector<Xal::CLabelObject*> labels;
    for (int i = 0; i < kLabels; ++i) {
        auto* label = new Xal::CLabelObject("label");
        // Ten columns 100 apart and a hundred rows 7 apart: label 25 lands at x 0, y -336.
        label->SetPositionF(float(i % 10) * 100.0f - 500.0f, float(i / 10) * 7.0f - 350.0f, 0);
        bench.engine->scenes.Root().AddChild(label);
        label->SetFont(font, Text(i, 0));
        labels.push_back(label);
    }
    // Without this check, labels that laid out nothing would give a fast but meaningless time.
    if (labels[0]->GetGlyphs().Count() != size_t(kCharacters)) state.SkipWithError("no characters laid out");
    int frame = 0;
    for (auto _ : state) {
        ++frame;
        // Setup used frame 0 and the loop starts at 1, so even the first timed pass changes the
        // text. Building the strings is part of the measured time.
        for (int i = 0; i < kLabels; ++i) labels[size_t(i)]->SetText(Text(i, frame));
        // Set by hand because the loop calls scenes.Update() itself and not the engine's own
        // update.
        bench.engine->frameDelta = 0.016;
        bench.engine->scenes.Update();
        bench.engine->Draw();
    }
    // The rate is inverted, giving seconds per glyph: a 4 ms frame over 40,000 glyphs reads as
    // 100n.
    state.counters["ns_per_glyph"] = benchmark::Counter(double(state.iterations()) * kLabels * kCharacters,
                                                        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void SpritesMovingBaseline(benchmark::State& state)
{
    SBench bench;
    std::vector<Xal::CGraphicsObject*> sprites;
    auto* layer = new Xal::CBaseObject("layer");
    bench.engine->scenes.Root().AddChild(layer);
    for (int i = 0; i < kLabels * kCharacters; ++i) {
        auto* sprite = new Xal::CGraphicsObject("sprite");
        sprite->SetTextureResource(bench.engine->textures->PlaceholderResource());
        layer->AddChild(sprite);
        sprites.push_back(sprite);
    }
    int frame = 0;
    for (auto _ : state) {
        ++frame;
        // Each sprite moves one unit right per frame and wraps at 1000: sprite 1999 in frame 1 is
        // back at x -500. Its y never changes.
        for (size_t i = 0; i < sprites.size(); ++i)
            sprites[i]->SetPositionF(float((int(i) + frame) % 1000) - 500.0f, float(i % 700) - 350.0f, 0);
        bench.engine->frameDelta = 0.016;
        bench.engine->scenes.Update();
        bench.engine->Draw();
    }
    state.counters["ns_per_sprite"] = benchmark::Counter(double(state.iterations()) * kLabels * kCharacters,
                                                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

} // namespace

BENCHMARK(SpritesMovingBaseline)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(LabelsChangingText)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK_MAIN();
