#pragma once

#include "Engine/core/OperatingSystem.h"

#include <SDL_events.h>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace Xal {

class CEngine;

// The window layer on SDL2: one window with an OpenGL context, one event per loop turn.
class COperatingSystem : public IOperatingSystem {
public:
    // Idle sleep when no event is pending, and the sleep while the game is inactive.
    static constexpr unsigned kIdleSleepMs = 1;
    static constexpr unsigned kPausedSleepMs = 100;
    static constexpr float kWheelNotch = 120.0f;

    explicit COperatingSystem(CEngine& engine);
    ~COperatingSystem() override;

    bool CreateMainWindow() override;
    void RunMessageLoop() override;
    void SetWindowTitle(const std::u16string& title) override;
    void ApplyDisplayMode(bool fullscreen) override;
    std::string LastError() const override { return lastError; }
    void RaiseWindow() override;
    void ShowSystemCursor(bool show) override;
    SDL_Window* NativeWindow() const override { return window; }

    // Takes one event from SDL's queue (a run of mouse moves counts as one, the text a key
    // press typed goes with it) and handles it. Its SDL type, 0 when the queue was empty.
    uint32_t HandleNextEvent();
    // Turns one SDL event into engine calls. typedText is the text the same key press
    // typed (taken from the queue by the loop), or null.
    void HandleEvent(const SDL_Event& event, const char* typedText);
    // Called once a loop turn; a second instance's raise request arrives through it.
    std::function<void()> pollExternal;

private:
    void PollFullscreenMouse();
    // Each unit as a press and release of the text-packet key.
    void TypeUnits(std::u16string_view units);

    CEngine& engine;
    SDL_Window* window = nullptr;
    bool videoStarted = false;
    std::string lastError;
    // The virtual key each held key reported on its press, by scan code.
    std::map<int, int> pressedKeys;
};

} // namespace Xal
