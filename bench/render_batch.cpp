// Sprite batching: how many quads a second DrawMesh takes into the batch (null device,
// against a bare copy of the same bytes), what the look-back for a batch of the same kind
// costs with several textures in turn, and how many small sprites of one atlas texture a
// second reach the screen on offscreen OpenGL (against two textures in turn).
//
//   build/bin/bench_render_batch --benchmark_repetitions=5 --benchmark_report_aggregates_only=true

#include "Engine/render/Render.h"
#include "Engine/render/null/NullGraphicsDevice.h"

#include <GL/gl.h>
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <random>

using namespace Xal;

namespace {

std::vector<SMesh> SpritesOfOneAtlas(int count, float flipY, float spread = 1.0f)
{
    std::mt19937 random(7);
    std::uniform_real_distribution<float> x(-500.0f * spread, 484.0f * spread), y(-370.0f * spread, 354.0f * spread);
    std::vector<SMesh> sprites(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        const float left = x(random), top = y(random);
        SetRectangle(sprites[size_t(i)], left, top, left + 16, top + 16, flipY, 0xFFFFFFFFu);
        // One of the 16 x 16 cells of the atlas.
        const float u = float(i % 16) / 16.0f, v = float((i / 16) % 16) / 16.0f;
        for (SVertex& vertex : sprites[size_t(i)].vertices) {
            vertex.u = u + vertex.u / 16.0f;
            vertex.v = v + vertex.v / 16.0f;
        }
    }
    return sprites;
}

CTexture MakeAtlas()
{
    std::vector<uint8_t> pixels(256 * 256 * 4);
    for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = uint8_t(i * 31);
    return CTexture(256, 256, std::move(pixels));
}

// Baseline: the bytes DrawMesh moves for one sprite, copied with nothing else.
void BM_CopySpriteBytes(benchmark::State& state)
{
    const std::vector<SMesh> sprites = SpritesOfOneAtlas(64, 768.0f);
    std::vector<SVertex> vertices(CRender::kBatchVertices);
    std::vector<uint16_t> indices(CRender::kBatchIndices);
    int quad = 0;
    for (auto _ : state) {
        const SMesh& mesh = sprites[size_t(quad % 64)];
        std::memcpy(vertices.data() + quad * 4, mesh.vertices.data(), 4 * sizeof(SVertex));
        for (int i = 0; i < 6; ++i) indices[size_t(quad * 6 + i)] = uint16_t(mesh.indices[size_t(i)] + quad * 4);
        quad = quad + 1 == CRender::kBatchQuads ? 0 : quad + 1;
        benchmark::DoNotOptimize(vertices.data());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CopySpriteBytes);

void BM_DrawMeshNullDevice(benchmark::State& state)
{
    auto device = std::make_shared<CNullGraphicsDevice>();
    device->keepVertices = false;
    CRender render;
    render.InitDevice(device, 1024, 768);
    CTexture atlas = MakeAtlas();
    const std::vector<SMesh> sprites = SpritesOfOneAtlas(64, render.FlipY());
    render.BeginFrame();
    size_t i = 0;
    for (auto _ : state) {
        render.DrawMesh(&atlas, sprites[i++ & 63]);
        if (device->draws.size() > 1024) device->draws.clear();
    }
    render.EndFrame();
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DrawMeshNullDevice);

// What looking back for a batch of the same kind costs: sprites of `kinds` textures in
// turn (null device), spread over the screen (most find their batch) or packed into a
// small square (each one's way back is blocked at once, or after many tests), against one
// texture (every sprite joins the last batch).
void BM_PlaceSpritesOfKinds(benchmark::State& state)
{
    const int kinds = int(state.range(0));
    const float spread = float(state.range(1)) / 100.0f;
    auto device = std::make_shared<CNullGraphicsDevice>();
    device->keepVertices = false;
    CRender render;
    render.InitDevice(device, 1024, 768);
    std::vector<std::unique_ptr<CTexture>> textures;
    for (int k = 0; k < kinds; ++k) {
        std::vector<uint8_t> pixels(256 * 256 * 4, 255);
        textures.push_back(std::make_unique<CTexture>(256, 256, std::move(pixels)));
    }
    const std::vector<SMesh> sprites = SpritesOfOneAtlas(1000, render.FlipY(), spread);
    for (auto _ : state) {
        render.BeginFrame();
        for (size_t i = 0; i < sprites.size(); ++i) render.DrawMesh(textures[i % size_t(kinds)].get(), sprites[i]);
        render.EndFrame();
    }
    state.SetItemsProcessed(state.iterations() * int64_t(sprites.size()));
    state.counters["draw_calls"] = render.DrawCallsLastFrame();
}
BENCHMARK(BM_PlaceSpritesOfKinds)->Args({1, 100})->Args({8, 100})->Args({8, 5})->Args({48, 100})->Args({48, 5});

// One offscreen window with the OpenGL renderer for every GL benchmark.
struct SGlWindow {
    SDL_Window* window = nullptr;
    CRender render;
    bool ready = false;

    SGlWindow()
    {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return;
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
        window = SDL_CreateWindow("bench", 0, 0, 1024, 768, SDL_WINDOW_OPENGL);
        ready = window && render.InitDevice(window, 1024, 768, false);
    }
    ~SGlWindow()
    {
        render.InitDevice(std::shared_ptr<IGraphicsDevice>(), 0, 0);
        if (window) SDL_DestroyWindow(window);
    }
};

SGlWindow& Gl()
{
    static SGlWindow gl;
    return gl;
}

// Draws state.range(0) sprites a frame, of one texture or of two in turn (the batcher joins
// those that do not overlap; draw_calls says how many calls are left). Timed on the wall
// clock: llvmpipe rasterises on threads of its own.
void DrawFrames(benchmark::State& state, bool alternate)
{
    SGlWindow& gl = Gl();
    if (!gl.ready) {
        state.SkipWithError("no OpenGL context");
        return;
    }
    CTexture atlas = MakeAtlas(), other = MakeAtlas();
    const int count = int(state.range(0));
    const std::vector<SMesh> sprites = SpritesOfOneAtlas(count, gl.render.FlipY());
    for (auto _ : state) {
        gl.render.BeginFrame();
        for (int i = 0; i < count; ++i)
            gl.render.DrawMesh(alternate && (i & 1) ? &other : &atlas, sprites[size_t(i)]);
        gl.render.EndFrame();
        glFinish(); // the frame is done, not only queued
    }
    state.SetItemsProcessed(state.iterations() * count);
    state.counters["draw_calls"] = gl.render.DrawCallsLastFrame();
}

void BM_SpritesOpenGL(benchmark::State& state) { DrawFrames(state, false); }
void BM_SpritesOpenGLOneCallEach(benchmark::State& state) { DrawFrames(state, true); }
BENCHMARK(BM_SpritesOpenGL)->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SpritesOpenGLOneCallEach)->Arg(1000)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
