// levelframe: plays one built level of the real game offscreen on a fixed frame step and
// reports the CPU time of a frame (update, and draw = batch build + device submission) as
// median and 99th percentile, first on offscreen OpenGL, then on the null device, with the
// peak resident memory and the memory held split into textures, sounds and the rest, then
// the resident memory by kind (heap, stacks, other anonymous memory, each mapped library).
//
//   build/bin/levelframe --run-dir build/run [--level 1] [--warmup 300] [--frames 600] [--art 1]
//                        [--screen xml/screens/showcase/persons.xml]
//
// --textures 1 adds one line per texture with a device copy, largest first.
// --art 1 adds one line per character atlas page held: decoded size, pixels held, device
// copy, the file's bytes kept and the time a draw takes to decode freed pixels again.
// --screen plays a screen description (the persons' showcase, every character at once)
// instead of a level; its memory line reports level 0.
//
// A scripted hand moves the mouse over the play field and clicks every second, so hover
// descriptions, orders and the interface get their share of the frames.
#include "App/Launch.h"
#include "Engine/core/sdl/SdlOperatingSystem.h"
#include "Engine/render/null/NullGraphicsDevice.h"
#include "Engine/scene/BaseScene.h"
#include "Engine/scene/ScreenScene.h"
#include "bench/levelframe/MemoryReport.h"
#include "bench/levelframe/ResidentSplit.h"
#include "bench/support/TimedDevice.h"
#include "bench/support/TracingDevice.h"
#include "Engine/render/TextureResource.h"

#include <SDL.h>
#include <algorithm>
#include <map>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

namespace {

struct SOptions {
    std::string runDir = ".";
    int level = 1;
    int warmup = 300;
    int frames = 600;
    bool art = false;
    bool batches = false; // one frame's draw calls: texture, triangles, what split them
    bool textures = false; // every texture on the device, largest first
    std::string screen; // a screen description played in place of a level
};

bool Parse(int argc, char** argv, SOptions& options)
{
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string arg = argv[i];
        const char* value = argv[i + 1];
        if (arg == "--run-dir") options.runDir = value;
        else if (arg == "--level") options.level = std::atoi(value);
        else if (arg == "--warmup") options.warmup = std::atoi(value);
        else if (arg == "--frames") options.frames = std::atoi(value);
        else if (arg == "--art") options.art = std::string(value) == "1";
        else if (arg == "--batches") options.batches = std::string(value) == "1";
        else if (arg == "--textures") options.textures = std::string(value) == "1";
        else if (arg == "--screen") options.screen = value;
        else return false;
    }
    return argc % 2 == 1 && options.frames > 0 && options.warmup >= 0;
}

double Percentile(std::vector<double> values, double fraction)
{
    if (values.empty()) return 0.0;
    const size_t at = std::min(values.size() - 1, size_t(fraction * double(values.size())));
    std::nth_element(values.begin(), values.begin() + std::ptrdiff_t(at), values.end());
    return values[at];
}

// The scripted hand: a slow circle over the play field with a click every 60 frames.
void Hand(Xal::CEngine& engine, int frame)
{
    const float angle = float(frame) * 0.013f;
    const float x = 300.0f * std::cos(angle) * std::sin(angle * 0.37f);
    const float y = 220.0f * std::sin(angle);
    engine.OnWindowMouseMove(x * engine.screen.scale.x + engine.screen.physical.x / 2,
                             y * engine.screen.scale.y + engine.screen.physical.y / 2);
    if (frame % 60 == 0) engine.OnWindowMouseButton(0, true);
    if (frame % 60 == 1) engine.OnWindowMouseButton(0, false);
}

struct SSample {
    std::vector<double> update, draw, total;
};

// Runs frames frames from frame first, timing each one's update and draw on this thread.
SSample Play(Xal::CEngine& engine, Xal::CManualTimeManager& clock, int first, int frames)
{
    SSample sample;
    auto& os = dynamic_cast<Xal::COperatingSystem&>(*engine.os);
    for (int frame = first; frame < first + frames && !engine.quit; ++frame) {
        while (os.HandleNextEvent() != 0) {}
        Hand(engine, frame);
        clock.Advance(16);
        const double start = bench::ThreadCpuSeconds();
        engine.Update();
        const double updated = bench::ThreadCpuSeconds();
        engine.Draw();
        const double drawn = bench::ThreadCpuSeconds();
        sample.update.push_back(updated - start);
        sample.draw.push_back(drawn - updated);
        sample.total.push_back(drawn - start);
    }
    return sample;
}

void Print(const char* device, const SSample& s, const Xal::CEngine& engine)
{
    std::printf("{\"device\":\"%s\",\"frames\":%zu,\"update_ms_median\":%.3f,\"draw_ms_median\":%.3f,"
                "\"frame_ms_median\":%.3f,\"frame_ms_p99\":%.3f,\"frame_ms_max\":%.3f,\"update_ms_p99\":%.3f,\"draw_ms_p99\":%.3f,"
                "\"draw_calls\":%d,\"triangles\":%d}\n",
                device, s.total.size(), Percentile(s.update, 0.5) * 1e3, Percentile(s.draw, 0.5) * 1e3,
                Percentile(s.total, 0.5) * 1e3, Percentile(s.total, 0.99) * 1e3, Percentile(s.total, 1.0) * 1e3,
                Percentile(s.update, 0.99) * 1e3, Percentile(s.draw, 0.99) * 1e3, engine.render.DrawCallsLastFrame(), engine.render.TrianglesLastFrame());
}

// Each draw call of a frame with the picture its texture was loaded from.
void PrintBatches(Xal::CEngine& engine, const std::vector<bench::SDrawCall>& calls)
{
    std::map<const Xal::CTexture*, std::string> names;
    engine.resources->ForEachLoaded([&names](Xal::IResource& resource) {
        if (auto* image = dynamic_cast<Xal::CTextureResource*>(&resource); image && image->texture)
            names.emplace(image->texture.get(), resource.name);
    });
    for (size_t i = 0; i < calls.size(); ++i) {
        const auto name = names.find(calls[i].texture);
        std::printf("{\"draw_call\":%zu,\"texture\":\"%s\",\"triangles\":%d,\"after_change_of\":\"%s\"}\n", i,
                    calls[i].texture ? (name != names.end() ? name->second.c_str() : "(unnamed)") : "(none)",
                    calls[i].triangles, calls[i].changed.c_str());
    }
}

} // namespace

int main(int argc, char** argv)
{
    SOptions options;
    if (!Parse(argc, argv, options)) {
        std::fprintf(stderr, "usage: levelframe --run-dir DIR [--level N] [--warmup FRAMES] [--frames FRAMES] [--art 1]\n"
                             "                  [--batches 1] [--textures 1]\n"
                             "                  [--screen SCREEN.xml]\n");
        return 2;
    }
    if (!std::getenv("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
    if (!std::getenv("ALSOFT_DRIVERS")) setenv("ALSOFT_DRIVERS", "null", 1);
    if (chdir(options.runDir.c_str()) != 0) {
        std::fprintf(stderr, "levelframe: cannot enter %s\n", options.runDir.c_str());
        return 2;
    }
    auto* clock = new Xal::CManualTimeManager();
    Xal::SEngineSetup setup;
    setup.makeTimeManager = [clock] { return std::unique_ptr<Xal::ITimeManager>(clock); };
    std::unique_ptr<Xal::CEngine> engine = velkar::BuildGameEngine(std::move(setup));
    if (options.screen.empty()) {
        velkar::OverrideStartScene(*engine, "scene_game");
    } else {
        engine->scenes.RegisterScene("screen", std::make_unique<Xal::CScreenSceneCreator>(options.screen));
        velkar::OverrideStartScene(*engine, "screen");
        options.level = 0;
    }
    if (!engine->Start()) {
        std::fprintf(stderr, "levelframe: no display (%s)\n", engine->os->LastError().c_str());
        return 1;
    }
    int level = options.level;
    if (Xal::CBaseScene* scene = engine->scenes.TopMostScene(); scene && options.level > 0)
        scene->DispatchEvent(Xal::Event("load_level", &level), nullptr);

    Play(*engine, *clock, 0, options.warmup);
    const SSample gl = Play(*engine, *clock, options.warmup, options.frames);
    Print("opengl", gl, *engine);
    const levelframe::SMemory memory = levelframe::MeasureMemory(*engine);
    const levelframe::SResidentSplit split = levelframe::MeasureResidentSplit();

    const int width = int(engine->screen.physical.x), height = int(engine->screen.physical.y);
    auto null = std::make_shared<Xal::CNullGraphicsDevice>();
    null->keepVertices = false;
    engine->render.InitDevice(null, width, height);
    const SSample headless = Play(*engine, *clock, options.warmup + options.frames, options.frames);
    Print("null", headless, *engine);
    if (options.batches) {
        auto tracing = std::make_shared<bench::CTracingDevice>(null);
        engine->render.InitDevice(tracing, width, height);
        Play(*engine, *clock, options.warmup + 2 * options.frames, 1);
        PrintBatches(*engine, tracing->TakeCalls());
    }
    levelframe::PrintMemory(options.level, memory);
    levelframe::PrintResidentSplit(options.level, split);
    if (options.art) levelframe::PrintCharacterArt(*engine);
    if (options.textures) levelframe::PrintTextures(*engine);
    std::fflush(stdout);
    engine->Shutdown();
    std::_Exit(0); // the game's engine is never torn down
}
