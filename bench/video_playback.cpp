// CPU cost of playing a 1024 x 768, 25 frames a second Theora clip in real time: decoding on
// the worker plus taking and converting every frame on the main thread (null graphics
// device, so no GPU upload), as process CPU time over wall time. The baseline is the same
// 60 Hz frame loop without the video, measured in the same process.
#include "Engine/core/Engine.h"
#include "Engine/render/null/NullGraphicsDevice.h"
#include "Engine/video/DataSource.h"
#include "Engine/video/TheoraReader.h"
#include "Engine/video/VideoObject.h"
#include "tests/support/TheoraEncoder.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cmath>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <thread>

namespace {

constexpr int kWidth = 1024, kHeight = 768, kFps = 25, kFrames = 50;
constexpr double kLoopHz = 60.0;
constexpr double kSecondsPerRun = 2.0;

// A moving scene (a gradient sky, a sun crossing it, stripes that scroll) so that every
// frame carries real changes, as a film does.
const std::vector<uint8_t>& Clip()
{
    static const std::vector<uint8_t> bytes =
        XalTest::EncodeClip(kWidth, kHeight, kFrames, kFps, [](int f, int x, int y) {
            const double sunX = 100 + f * 16.0, sunY = 300 - f * 3.0;
            const double d = std::hypot(x - sunX, y - sunY);
            if (d < 60) return XalTest::SRgb{255, 230, 150};
            if (y > 560) {
                const bool stripe = ((x + f * 8) / 32 + y / 24) % 2 == 0;
                return stripe ? XalTest::SRgb{79, 122, 58} : XalTest::SRgb{47, 79, 36};
            }
            return XalTest::SRgb{uint8_t(40 + y / 4), uint8_t(60 + y / 5), uint8_t(140 - y / 8)};
        });
    return bytes;
}

double CpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

struct Player {
    explicit Player(bool withVideo)
    {
        folder = std::filesystem::temp_directory_path() / ("xal-bench-video-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder / "Resources/video");
        std::ofstream(folder / "Resources/video/big.ogg", std::ios::binary)
            .write(reinterpret_cast<const char*>(Clip().data()), std::streamsize(Clip().size()));
        engine = std::make_unique<Xal::CEngine>(Xal::SEngineSetup{folder.string(), {}, {}});
        engine->Start();
        static_cast<Xal::CNullGraphicsDevice*>(engine->render.Device())->keepVertices = false;
        if (withVideo) {
            video = new Xal::CVideoObject("film");
            engine->scenes.Root().AddChild(video);
            video->Open("video/big.ogg", true, true, false, true);
        }
    }
    ~Player()
    {
        engine.reset();
        std::error_code error;
        std::filesystem::remove_all(folder, error);
    }
    // Runs the frame loop in real time; returns CPU seconds over wall seconds.
    double Run(int& shown)
    {
        using clock = std::chrono::steady_clock;
        const auto step = std::chrono::duration<double>(1.0 / kLoopHz);
        const double cpuStart = CpuSeconds();
        const auto wallStart = clock::now();
        auto next = wallStart;
        const Xal::CTexture* texture = nullptr;
        uint64_t lastRevision = 0;
        shown = 0;
        while (clock::now() - wallStart < std::chrono::duration<double>(kSecondsPerRun)) {
            engine->frameDelta = 1.0 / kLoopHz;
            engine->videoManager.Update(float(engine->frameDelta));
            engine->scenes.Update();
            engine->Draw();
            if (video && (texture = video->GetFrameTexture()) && texture->Revision() != lastRevision) {
                lastRevision = texture->Revision();
                ++shown;
            }
            next += std::chrono::duration_cast<clock::duration>(step);
            std::this_thread::sleep_until(next);
        }
        const double wall = std::chrono::duration<double>(clock::now() - wallStart).count();
        return (CpuSeconds() - cpuStart) / wall;
    }
    std::filesystem::path folder;
    std::unique_ptr<Xal::CEngine> engine;
    Xal::CVideoObject* video = nullptr;
};

void RunPlayer(benchmark::State& state, bool withVideo)
{
    Clip();
    Player player(withVideo);
    double share = 0;
    int shown = 0;
    for (auto _ : state) {
        share = player.Run(shown);
        state.SetIterationTime(kSecondsPerRun);
    }
    state.counters["cpu_share"] = share;
    state.counters["frames_shown_per_s"] = double(shown) / kSecondsPerRun;
}

void FrameLoopOnly(benchmark::State& state) { RunPlayer(state, false); }
void Video1024x768At25(benchmark::State& state) { RunPlayer(state, true); }

// Decoding speed alone: frames per CPU second of the reader, without pacing.
void DecodeOnly(benchmark::State& state)
{
    Xal::TheoraMemoryDataSource source(Clip());
    Xal::CTheoraReader reader;
    reader.Open(source);
    std::vector<uint8_t> rgb;
    for (auto _ : state) {
        if (!reader.DecodeFrame(rgb)) {
            reader.Rewind();
            reader.DecodeFrame(rgb);
        }
        benchmark::DoNotOptimize(rgb.data());
    }
}

BENCHMARK(FrameLoopOnly)->Iterations(1)->Repetitions(3)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(Video1024x768At25)->Iterations(1)->Repetitions(3)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(DecodeOnly)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);

} // namespace

BENCHMARK_MAIN();
