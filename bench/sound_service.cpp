// Cost of the sound manager's half-second service pass with eight streams playing, and the
// memory that forty short sounds take once decoded. Baselines in the same process: plain
// decoding of the same amount of audio, and the OGG bytes themselves.
#include "Engine/audio/SoundManager.h"
#include "Engine/audio/null/NullAudioDevice.h"
#include "Engine/audio/openal/OpenAlDevice.h"
#include "Engine/files/CFileSystem.h"
#include "Engine/files/ResourceManager.h"
#include "tests/support/OggEncoder.h"
#include "tests/support/TempData.h"

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <chrono>
#include <cstdlib>
#include <thread>
#include <fstream>
#include <string>

namespace {

using namespace Xal;

constexpr int kStreams = 8;
constexpr int kShortSounds = 40;
// Music as the game ships it: 44.1 kHz stereo; 0.5 s of it is 88200 bytes of samples.
constexpr int kRate = 44100;
constexpr size_t kHalfSecondBytes = size_t(kRate) * 4 / 2;

struct SData {
    XalTest::CTempData folder;
    std::vector<uint8_t> music = XalTest::EncodeTone(12.0, kRate, 2, 220.0);
    std::vector<uint8_t> effect = XalTest::EncodeTone(1.0, kRate, 1, 660.0);
    SData()
    {
        std::string streams, effects;
        for (int i = 0; i < kStreams; ++i) {
            folder.Write("music/m" + std::to_string(i) + ".ogg", music);
            streams += "<sound name=\"m" + std::to_string(i) + "\" path=\"music/m" + std::to_string(i) +
                       ".ogg\" streamed=\"yes\" looped=\"yes\" group=\"music\"/>";
        }
        for (int i = 0; i < kShortSounds; ++i) {
            folder.Write("sounds/s" + std::to_string(i) + ".ogg", effect);
            effects += "<sound name=\"s" + std::to_string(i) + "\" path=\"sounds/s" + std::to_string(i) +
                       ".ogg\" group=\"sounds\"/>";
        }
        folder.Write("xml/streams.xml", "<sounds>" + streams + "</sounds>");
        folder.Write("xml/effects.xml", "<sounds>" + effects + "</sounds>");
    }
};

SData& Data()
{
    static SData data;
    return data;
}

struct SWorld {
    CFileSystem files{Data().folder.Root(), nullptr};
    CResourceManager resources{files, nullptr};
};

void PlayStreams(CSoundManager& manager)
{
    manager.LoadSounds("xml/streams.xml");
    for (int i = 0; i < kStreams; ++i) manager.Play("m" + std::to_string(i));
}

// Baseline: decoding half a second of each of the eight streams, nothing else.
void BM_DecodeHalfSecondOfEightStreams(benchmark::State& state)
{
    std::vector<std::unique_ptr<COggDecoder>> decoders;
    for (int i = 0; i < kStreams; ++i) {
        decoders.push_back(std::make_unique<COggDecoder>());
        decoders.back()->Open(Data().music);
    }
    std::vector<uint8_t> out(kHalfSecondBytes);
    for (auto _ : state) {
        for (auto& decoder : decoders) {
            bool ended = false;
            decoder->Read(out.data(), out.size(), ended);
            if (ended) decoder->Rewind();
        }
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_DecodeHalfSecondOfEightStreams)->Unit(benchmark::kMicrosecond);

// The service pass as the game runs it: half a second of playback consumed, then refilled.
void BM_ServicePassEightStreamsHeadless(benchmark::State& state)
{
    SWorld world;
    auto owned = std::make_unique<CNullAudioDevice>(256);
    CNullAudioDevice* device = owned.get();
    CSoundManager manager(std::move(owned), &world.resources);
    manager.Init();
    PlayStreams(manager);
    for (auto _ : state) {
        state.PauseTiming();
        device->Advance(CSoundManager::kServiceInterval);
        state.ResumeTiming();
        manager.Update(CSoundManager::kServiceInterval);
    }
    manager.Shutdown();
}
BENCHMARK(BM_ServicePassEightStreamsHeadless)->Unit(benchmark::kMicrosecond);

// The same eight streams on OpenAL Soft's null driver, which plays in real time: each
// pass refills what the mixer consumed since the previous one.
void BM_ServicePassEightStreamsOpenAlNull(benchmark::State& state)
{
    SWorld world;
    CSoundManager manager(std::make_unique<COpenAlDevice>(), &world.resources);
    manager.Init();
    if (!manager.HasDevice()) {
        state.SkipWithError("no OpenAL device");
        return;
    }
    PlayStreams(manager);
    for (auto _ : state) {
        state.PauseTiming();
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        state.ResumeTiming();
        manager.Update(CSoundManager::kServiceInterval);
    }
    manager.Shutdown();
}
BENCHMARK(BM_ServicePassEightStreamsOpenAlNull)->Unit(benchmark::kMicrosecond)->Iterations(6);

// Bytes the heap holds right now, small and large blocks alike.
double HeapKilobytes()
{
    const struct mallinfo2 info = mallinfo2();
    return double(info.uordblks + info.hblkhd) / 1024.0;
}

// Forty one-second effects decoded at load: sample bytes held, against the OGG bytes.
void BM_LoadFortyShortSounds(benchmark::State& state)
{
    size_t pcmBytes = 0;
    double heapKb = 0;
    for (auto _ : state) {
        SWorld world;
        auto owned = std::make_unique<CNullAudioDevice>(256);
        CNullAudioDevice* device = owned.get();
        CSoundManager manager(std::move(owned), &world.resources);
        manager.Init();
        const double before = HeapKilobytes();
        manager.LoadSounds("xml/effects.xml");
        heapKb = HeapKilobytes() - before;
        pcmBytes = device->BufferBytes();
        manager.Shutdown();
    }
    state.counters["pcm_kb"] = double(pcmBytes) / 1024.0;
    state.counters["ogg_kb"] = double(Data().effect.size() * kShortSounds) / 1024.0;
    state.counters["heap_growth_kb"] = heapKb;
}
BENCHMARK(BM_LoadFortyShortSounds)->Unit(benchmark::kMillisecond)->Iterations(3);

// The same load on OpenAL Soft, which keeps its own copy of every buffer.
void BM_LoadFortyShortSoundsOpenAlNull(benchmark::State& state)
{
    double heapKb = 0;
    for (auto _ : state) {
        SWorld world;
        CSoundManager manager(std::make_unique<COpenAlDevice>(), &world.resources);
        manager.Init();
        const double before = HeapKilobytes();
        manager.LoadSounds("xml/effects.xml");
        heapKb = HeapKilobytes() - before;
        manager.Shutdown();
    }
    state.counters["heap_growth_kb"] = heapKb;
}
BENCHMARK(BM_LoadFortyShortSoundsOpenAlNull)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    setenv("ALSOFT_DRIVERS", "null", 0);
    Data();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
