// spritemark: the real engine on offscreen OpenGL drawing N moving sprites of one atlas
// texture, N labels of ten characters and N particles; one JSON line per workload and N
// with frames per second and the CPU milliseconds of a frame split into update, batch
// build and device submission (medians over the measured frames).
//
//   SDL_VIDEODRIVER=offscreen build/bin/spritemark [--counts 1000,10000,50000] [--side 2]
//       [--frames 120] [--kinds sprites,labels,particles] [--null]
#include "Engine/core/Engine.h"
#include "Engine/core/SineTable.h"
#include "Engine/core/sdl/SdlOperatingSystem.h"
#include "Engine/render/gl/GlGraphicsDevice.h"
#include "Engine/render/null/NullGraphicsDevice.h"
#include "bench/spritemark/Workloads.h"
#include "bench/support/TimedDevice.h"

#include <GL/gl.h>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <unistd.h>

namespace {

// Defaults hold for every option not given on the command line. The warmup frames come on top of
// the measured ones, so a default run takes 130 frames per workload and count.
struct SOptions {
    std::vector<int> counts{1000, 10000, 50000};
    std::vector<std::string> kinds{"sprites", "labels", "particles"};
    float side = 2.0f;
    int frames = 120;
    int warmup = 10;
    bool nullDevice = false;
};

// Empty items are dropped, so "1000,,10000," yields two values and an empty text yields an empty
// list.
template <typename T, typename Parse>
std::vector<T> SplitList(const std::string& text, Parse parse)
{
    std::vector<T> out;
    std::stringstream in(text);
    for (std::string item; std::getline(in, item, ',');)
        if (!item.empty()) out.push_back(parse(item));
    return out;
}

bool Parse(int argc, char** argv, SOptions& options)
{
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Null for the last argument, which is how an option missing its value is noticed.
        const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
        // Handled before the value check because it is the one option without a value; it may
        // therefore stand last.
        if (arg == "--null") {
            options.nullDevice = true;
            continue;
        }
        if (!value) return false;
        // Steps over the value so that the loop doesn't read it as an option.
        ++i;
        if (arg == "--counts") options.counts = SplitList<int>(value, [](const std::string& s) { return std::atoi(s.c_str()); });
        else if (arg == "--kinds") options.kinds = SplitList<std::string>(value, [](const std::string& s) { return s; });
        else if (arg == "--side") options.side = float(std::atof(value));
        else if (arg == "--frames") options.frames = std::atoi(value);
        else if (arg == "--warmup") options.warmup = std::atoi(value);
        else return false;
    }
    // An unknown kind is not rejected here; Run reports it and goes on to the next one.
    return options.frames > 0 && options.side > 0.0f && !options.counts.empty();
}

// Takes its own copy because nth_element reorders the values. For an even count it returns the
// upper of the two middle values: with 120 samples, the 61st smallest. No samples give 0.
double Median(std::vector<double> values)
{
    if (values.empty()) return 0.0;
    std::nth_element(values.begin(), values.begin() + std::ptrdiff_t(values.size() / 2), values.end());
    return values[values.size() / 2];
}

// Seconds, with one entry in each list per measured frame. The medians are taken list by list, so
// the reported parts need not come from the same frame or add up to the wall time.
struct SFrameTimes {
    std::vector<double> wall, update, batch, submit;
};

std::unique_ptr<spritemark::IWorkload> Make(Xal::CEngine& engine, const std::string& kind, int count, float side)
{
    if (kind == "sprites") return spritemark::MakeSprites(engine, count, side);
    if (kind == "labels") return spritemark::MakeLabels(engine, count);
    if (kind == "particles") return spritemark::MakeParticles(engine, count);
    return nullptr;
}

// Runs one workload from creation to removal and prints its JSON line. The device passed in must
// be the one the engine draws through, or the submission time would not belong to these frames.
void Run(Xal::CEngine& engine, bench::CTimedDevice& device, const SOptions& options, const std::string& kind, int count)
{
    std::unique_ptr<spritemark::IWorkload> work = Make(engine, kind, count, options.side);
    if (!work) {
        std::fprintf(stderr, "spritemark: unknown kind %s\n", kind.c_str());
        return;
    }
    SFrameTimes times;
    // Warmup frames do the same work as the others but are left out of the lists: with 10 and 120,
    // frames 0 to 9 are dropped and 10 to 129 recorded.
    for (int frame = 0; frame < options.warmup + options.frames; ++frame) {
        const double wallStart = bench::WallSeconds();
        const double start = bench::ThreadCpuSeconds();
        work->Move(frame);
        engine.Update();
        const double updated = bench::ThreadCpuSeconds();
        // The result is thrown away so that device time from before Draw is not counted in the
        // submit figure read after it.
        device.TakeSeconds();
        engine.Draw();
        const double drawn = bench::ThreadCpuSeconds();
        const double submit = device.TakeSeconds();
        if (frame < options.warmup) continue;
        times.wall.push_back(bench::WallSeconds() - wallStart);
        times.update.push_back(updated - start);
        // Batch building is what remains of Draw's CPU time once the device calls are taken out: 5
        // ms in Draw with 3 ms of submission leaves 2 ms.
        times.batch.push_back(drawn - updated - submit);
        times.submit.push_back(submit);
    }
    const double wall = Median(times.wall), update = Median(times.update), batch = Median(times.batch),
                 submit = Median(times.submit);
    // Read while the workload still exists. The per-object cost is divided by this number rather
    // than by the requested count, since a particle pool may not be full: 2 ms over 1000 alive
    // objects is 2000 ns each.
    const int alive = work->Count();
    std::printf("{\"kind\":\"%s\",\"n\":%d,\"alive\":%d,\"side\":%g,\"device\":\"%s\",\"frames\":%d,"
                "\"fps\":%.1f,\"frame_ms\":%.3f,\"update_ms\":%.3f,\"batch_ms\":%.3f,\"submit_ms\":%.3f,"
                "\"cpu_ms\":%.3f,\"cpu_ns_per_object\":%.1f,\"draw_calls\":%d,\"triangles\":%d}\n",
                kind.c_str(), count, alive, double(options.side), options.nullDevice ? "null" : "opengl",
                options.frames, wall > 0 ? 1.0 / wall : 0.0, wall * 1e3, update * 1e3, batch * 1e3, submit * 1e3,
                (update + batch + submit) * 1e3, alive > 0 ? (update + batch + submit) * 1e9 / alive : 0.0,
                engine.render.DrawCallsLastFrame(), engine.render.TrianglesLastFrame());
    // Makes each result visible as soon as its run ends, even when the output goes to a pipe or a
    // file.
    std::fflush(stdout);
    // Must come before the update below, as the workload's destructor is what asks for its layer
    // to be destroyed. The next run would otherwise draw these objects too.
    work.reset();
    engine.Update(); // the layer leaves the tree
}

} // namespace

int main(int argc, char** argv)
{
    SOptions options;
    if (!Parse(argc, argv, options)) {
        std::fprintf(stderr, "usage: spritemark [--counts 1000,10000,50000] [--side PIXELS] [--frames N] "
                             "[--warmup N] [--kinds sprites,labels,particles] [--null]\n");
        return 2;
    }
    // Both variables have to be set before the engine starts SDL and OpenAL. Values already in the
    // environment win, so a run on a real display remains possible.
    if (!std::getenv("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
    if (!std::getenv("ALSOFT_DRIVERS")) setenv("ALSOFT_DRIVERS", "null", 1);

    // A writable array, because mkdtemp replaces the X characters in place with the name of the
    // folder it creates.
    char folderName[] = "/tmp/spritemark-XXXXXX";
    if (!mkdtemp(folderName)) return 1;
    const std::filesystem::path folder = folderName;
    // The data is written before the engine is created, since the engine takes this folder as its
    // working folder.
    if (!spritemark::WriteData(folder, options.counts, options.side)) {
        std::fprintf(stderr, "spritemark: cannot write its data under %s\n", folderName);
        return 1;
    }
    Xal::SEngineSetup setup;
    setup.workingFolder = folder.string();
    if (!options.nullDevice)
        setup.makeOperatingSystem = [](Xal::CEngine& e) { return std::make_unique<Xal::COperatingSystem>(e); };
    auto engine = std::make_unique<Xal::CEngine>(std::move(setup));
    Xal::SineTable::Fill();
    if (!engine->Start()) {
        std::fprintf(stderr, "spritemark: no display (%s)\n", engine->os->LastError().c_str());
        return 1;
    }
    const int width = int(engine->screen.physical.x), height = int(engine->screen.physical.y);
    std::shared_ptr<Xal::IGraphicsDevice> inner;
    std::function<void()> finish;
    if (options.nullDevice) {
        auto null = std::make_shared<Xal::CNullGraphicsDevice>();
        null->keepVertices = false;
        inner = null;
    } else {
        // The device the engine made is replaced by one that is timed.
        engine->render.InitDevice(std::shared_ptr<Xal::IGraphicsDevice>(), 0, 0);
        // The empty InitDevice call above makes the renderer let go of its first device before
        // another is created on the same window.
        inner = Xal::CGlGraphicsDevice::Create(engine->os->NativeWindow(), width, height, false);
        // glFinish waits until the GL commands issued so far are complete. With --null the
        // function stays empty, as there is no GL work to wait for.
        finish = [] { glFinish(); };
    }
    if (!inner) {
        std::fprintf(stderr, "spritemark: no OpenGL device\n");
        return 1;
    }
    auto device = std::make_shared<bench::CTimedDevice>(inner, finish);
    // The renderer and Run share this wrapper: the engine draws through it and Run reads its
    // times.
    engine->render.InitDevice(device, width, height);

    // These are the same counts WriteData received, so each particle run finds its emitter file.
    for (const std::string& kind : options.kinds)
        for (int count : options.counts) Run(*engine, *device, options, kind, count);

    engine->Shutdown();
    // The engine is gone before its working folder is deleted. The removal doesn't throw, and a
    // failure there leaves the exit code at 0.
    engine.reset();
    std::error_code error;
    std::filesystem::remove_all(folder, error);
    return 0;
}
