/*
 * Drives the engine without a window, for a limited number of passes per loop, and answers a
 * display mode change by counting it and refitting the screen.
 */
#include "Engine/core/null/NullOperatingSystem.h"

#include "Engine/core/Engine.h"

namespace Xal {

void CNullOperatingSystem::RunMessageLoop()
{
    for (int frame = 0; frame < framesPerLoop && !engine.quit; ++frame) {
        // A paused pass still uses up one of the frames, so the loop ends even if nothing resumes
        // the engine.
        if (engine.paused) continue;
        engine.Update();
        engine.Draw();
    }
}

void CNullOperatingSystem::ApplyDisplayMode(bool fullscreen)
{
    ++displayModeChanges;
    engine.FitToPhysical(fullscreen ? engine.screen.desktop : engine.logicalSize);
}

} // namespace Xal
