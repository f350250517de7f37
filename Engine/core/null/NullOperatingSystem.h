#pragma once

#include "Engine/core/OperatingSystem.h"

namespace Xal {

class CEngine;

// No window at all: the loop runs a given number of frames. Unit tests use it to drive
// the engine's start-up and frame steps.
class CNullOperatingSystem : public IOperatingSystem {
public:
    explicit CNullOperatingSystem(CEngine& engine, int framesPerLoop = 0) : engine(engine), framesPerLoop(framesPerLoop) {}

    bool CreateMainWindow() override { return windowCreated = true; }
    void RunMessageLoop() override;
    void SetWindowTitle(const std::u16string& text) override { title = text; }
    void ApplyDisplayMode(bool fullscreen) override;

    bool windowCreated = false;
    std::u16string title = u"Xal: Game Engine";
    int displayModeChanges = 0;

private:
    CEngine& engine;
    int framesPerLoop;
};

} // namespace Xal
