#pragma once

#include <string>

struct SDL_Window;

namespace Xal {

// The window and its message loop.
class IOperatingSystem {
public:
    virtual ~IOperatingSystem() = default;
    virtual bool CreateMainWindow() = 0;
    virtual void RunMessageLoop() = 0;
    virtual void SetWindowTitle(const std::u16string& title) = 0;
    virtual void ApplyDisplayMode(bool fullscreen) = 0;

    // Why CreateMainWindow failed, for the one-line message of the entry point.
    virtual std::string LastError() const { return {}; }
    // Brings the window to the front (a second instance asked for it).
    virtual void RaiseWindow() {}
    // Shows the system's arrow over the window, or hides it for the game's own cursor.
    virtual void ShowSystemCursor(bool /*show*/) {}
    // The window the renderer draws into; none for headless systems.
    virtual SDL_Window* NativeWindow() const { return nullptr; }
};

} // namespace Xal
