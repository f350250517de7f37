#pragma once

#include "Engine/core/Engine.h"

// One started engine over an empty data folder, shared by every input of a fuzz target:
// the type registry, resource manager and frame time that loaders need.
inline Xal::CEngine& FuzzEngine()
{
    static Xal::CEngine* engine = [] {
        auto* made = new Xal::CEngine(Xal::SEngineSetup{"/nonexistent-fuzz-folder", {}, {}});
        made->Start();
        return made;
    }();
    return *engine;
}
