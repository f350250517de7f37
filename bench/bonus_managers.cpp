// The per-frame cost of the bonus bar and the booster bar with all twelve boosters worn,
// on the level HUD from the game's own data (null graphics device). Baseline in the same
// process: the update pass of the HUD tree alone, which every level frame runs anyway.
#include "Engine/core/Engine.h"
#include "Game/level/bonuses/BonusManager.h"
#include "Game/level/bonuses/BoosterManager.h"
#include "Game/level/scene/SceneVelkar.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <memory>
#include <unistd.h>

namespace {

constexpr double kFrame = 0.016;
// Frames between restarts of the charge cycles, so that charging, ready and running
// boosters all take part.
constexpr int kFramesPerRound = 3000;
constexpr int kLevel = 45;

struct SField {
    SField()
    {
        // The engine reads loose files under <working>/Resources, which is the data folder.
        folder = std::filesystem::temp_directory_path() / ("bonus_bench_" + std::to_string(getpid()));
        std::filesystem::create_directories(folder);
        std::filesystem::create_symlink(XAL_SOURCE_DIR "/data", folder / "Resources");
        Xal::SEngineSetup setup;
        setup.workingFolder = folder.string();
        engine = std::make_unique<Xal::CEngine>(std::move(setup));
        engine->Start();
        engine->frameDelta = kFrame;
        scene = new velkar::CSceneVelkar();
        engine->scenes.Root().AddChild(scene);
        scene->LoadFromFile(velkar::CSceneVelkar::kHudScreen);
        scene->SetPaused(false);
        bonuses = new velkar::CGameBonusManager(*scene);
        scene->AddChild(bonuses);
        boosters = new velkar::CGameBoosterManager(*scene);
        scene->AddChild(boosters);
        Restart();
    }
    ~SField()
    {
        engine.reset();
        std::error_code error;
        std::filesystem::remove_all(folder, error);
    }
    void Restart()
    {
        bonuses->SetUp(5);
        boosters->InitForLevel(kLevel);
        for (const auto& [name, booster] : boosters->Boosters()) boosters->WearBooster(name);
        boosters->LayoutButtons();
    }
    std::filesystem::path folder;
    std::unique_ptr<Xal::CEngine> engine;
    velkar::CSceneVelkar* scene = nullptr;
    velkar::CGameBonusManager* bonuses = nullptr;
    velkar::CGameBoosterManager* boosters = nullptr;
};

SField& Field()
{
    static SField field;
    return field;
}

void HudUpdatePass(benchmark::State& state)
{
    SField& field = Field();
    for (auto _ : state) field.scene->Update();
}

void BothManagers(benchmark::State& state)
{
    SField& field = Field();
    int frame = 0;
    int spent = 0;
    for (auto _ : state) {
        field.bonuses->Advance(float(kFrame));
        field.boosters->Advance(float(kFrame));
        // Clicks are rare next to frames, but their effects run every frame.
        if (++frame % 200 == 0) {
            for (int i = 0; i < velkar::CGameBonusManager::kBonusCount; ++i) field.bonuses->Click(i);
            for (const auto& [name, booster] : field.boosters->Boosters())
                if (booster.state == velkar::CGameBoosterManager::kReady) field.boosters->Click(name), ++spent;
        }
        if (frame % kFramesPerRound == 0) {
            state.PauseTiming();
            field.Restart();
            state.ResumeTiming();
        }
    }
    state.counters["boosters_worn"] = double(field.boosters->Boosters().size());
    state.counters["clicks"] = spent;
}

BENCHMARK(HudUpdatePass);
BENCHMARK(BothManagers);

} // namespace

BENCHMARK_MAIN();
