/*
 * Builds an engine from factories passed in its setup and gives tests direct access to the clock
 * and the window layer behind it. Time passes only when a test advances the clock.
 */
#pragma once

#include "Engine/core/Engine.h"
#include "Engine/core/null/NullOperatingSystem.h"

#include <filesystem>
#include <memory>
#include <string>

namespace testsupport {

// An engine on the headless window layer and a hand-driven clock, over a folder of its own.
struct HeadlessEngine {
    explicit HeadlessEngine(int framesPerLoop = 0)
    {
        // The process id separates test programs running at once, and the counter separates
        // engines within one program.
        static int counter = 0;
        folder = std::filesystem::temp_directory_path() / ("xal-engine-test-" + std::to_string(::getpid()) + "-" +
                                                           std::to_string(counter++));
        std::filesystem::create_directories(folder / "Resources");
        Xal::SEngineSetup setup;
        setup.workingFolder = folder.string();
        setup.makeOperatingSystem = [framesPerLoop](Xal::CEngine& e) {
            return std::make_unique<Xal::CNullOperatingSystem>(e, framesPerLoop);
        };
        auto* manual = new Xal::CManualTimeManager();
        clock = manual;
        // The lambda hands over ownership of a pointer made beforehand, so it may be called only
        // once. The clock member merely observes it and is valid while the engine lives.
        setup.makeTimeManager = [manual] { return std::unique_ptr<Xal::ITimeManager>(manual); };
        engine = std::make_unique<Xal::CEngine>(std::move(setup));
    }
    ~HeadlessEngine()
    {
        // The engine goes before its folder is deleted. The error_code form of remove_all reports
        // a failed deletion without throwing, which matters in a destructor.
        engine.reset();
        std::error_code error;
        std::filesystem::remove_all(folder, error);
    }
    Xal::CNullOperatingSystem& Os() { return static_cast<Xal::CNullOperatingSystem&>(*engine->os); }

    std::filesystem::path folder;
    Xal::CManualTimeManager* clock = nullptr;
    std::unique_ptr<Xal::CEngine> engine;
};

} // namespace testsupport
