#include "Engine/core/sdl/SdlOperatingSystem.h"

#include "Engine/core/Engine.h"
#include "Engine/core/Utf.h"
#include "Engine/core/sdl/KeyMap.h"

#include <SDL.h>

namespace Xal {

namespace {

// The control characters a key types by itself (text events never carry them).
char16_t ControlCharacter(int virtualKey)
{
    switch (virtualKey) {
    case 0x08: return u'\b';
    case 0x09: return u'\t';
    case 0x0D: return u'\r';
    case 0x1B: return 0x1B;
    default: return 0;
    }
}

} // namespace

COperatingSystem::COperatingSystem(CEngine& owner) : engine(owner) {}

COperatingSystem::~COperatingSystem()
{
    if (window) SDL_DestroyWindow(window);
    if (videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool COperatingSystem::CreateMainWindow()
{
    if (!videoStarted) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            lastError = SDL_GetError();
            return false;
        }
        videoStarted = true;
        // SDL falls back to its offscreen driver when there is no display at all; a player
        // needs to hear that there is no display, tests ask for offscreen by name.
        const char* driver = SDL_GetCurrentVideoDriver();
        const char* requested = SDL_getenv("SDL_VIDEODRIVER");
        if (driver && (!requested || !*requested) &&
            (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0)) {
            lastError = "no display server was found";
            return false;
        }
        SDL_DisplayMode desktop;
        if (SDL_GetDesktopDisplayMode(0, &desktop) == 0 && desktop.w > 0 && desktop.h > 0)
            engine.screen.desktop = {float(desktop.w), float(desktop.h), 0};
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    const int width = int(engine.screen.physical.x);
    const int height = int(engine.screen.physical.y);
    window = SDL_CreateWindow("Xal: Game Engine", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                              SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_SHOWN);
    if (!window) {
        lastError = SDL_GetError();
        return false;
    }
    SDL_StartTextInput();
    return true;
}

void COperatingSystem::RunMessageLoop()
{
    while (!engine.quit) {
        if (pollExternal) pollExternal();
        const uint32_t handled = HandleNextEvent();
        if (handled == SDL_QUIT) break;
        if (handled == 0) SDL_Delay(kIdleSleepMs);
        if (engine.paused) {
            SDL_Delay(kPausedSleepMs);
            continue;
        }
        if (engine.fullscreen) PollFullscreenMouse();
        engine.Update();
        engine.Draw();
    }
}

uint32_t COperatingSystem::HandleNextEvent()
{
    SDL_Event event;
    if (SDL_PollEvent(&event) != 1) return 0;
    SDL_Event next;
    const auto peek = [&next] { return SDL_PeepEvents(&next, 1, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1; };
    // A burst of movement is one move: only where the mouse ended up matters, and a click
    // or key behind the burst must not wait a frame per move.
    if (event.type == SDL_MOUSEMOTION)
        while (peek() && next.type == SDL_MOUSEMOTION)
            SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_MOUSEMOTION, SDL_MOUSEMOTION);
    // A key press and the text it typed arrive as two neighbouring events: the text is
    // the key's only when it comes right after it, never from further down the queue.
    if (event.type == SDL_KEYDOWN && peek() && next.type == SDL_TEXTINPUT) {
        SDL_PeepEvents(&next, 1, SDL_GETEVENT, SDL_TEXTINPUT, SDL_TEXTINPUT);
        HandleEvent(event, next.text.text);
    } else {
        HandleEvent(event, nullptr);
    }
    return event.type;
}

void COperatingSystem::PollFullscreenMouse()
{
    int x = 0, y = 0;
    SDL_GetMouseState(&x, &y);
    engine.OnWindowMouseMove(float(x), float(y));
}

void COperatingSystem::HandleEvent(const SDL_Event& event, const char* typedText)
{
    switch (event.type) {
    case SDL_QUIT:
        engine.OnWindowClose();
        break;
    case SDL_WINDOWEVENT:
        switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE: engine.OnWindowClose(); break;
        case SDL_WINDOWEVENT_MAXIMIZED: engine.OnWindowMaximized(); break;
        case SDL_WINDOWEVENT_FOCUS_GAINED: engine.OnWindowActivate(true); break;
        case SDL_WINDOWEVENT_FOCUS_LOST: engine.OnWindowActivate(false); break;
        case SDL_WINDOWEVENT_SIZE_CHANGED: engine.OnWindowResized(event.window.data1, event.window.data2); break;
        // Over the window the game may draw its own cursor; elsewhere the system's shows.
        case SDL_WINDOWEVENT_ENTER:
            ShowSystemCursor(!engine.players.GetCurrentPlayer().customCursor);
            break;
        case SDL_WINDOWEVENT_LEAVE:
            if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_ShowCursor(SDL_ENABLE);
            break;
        default: break;
        }
        break;
    case SDL_KEYDOWN: {
        int vk = VirtualKeyFromSdl(event.key.keysym.sym);
        const std::u16string typed = Utf8ToUtf16(typedText ? typedText : "");
        // A key without a virtual key of its own that still types (accented keys of other
        // layouts) is reported as the text-packet key.
        if (vk == 0 && !typed.empty()) vk = kVirtualKeyPacket;
        if (vk == 0) break;
        pressedKeys[event.key.keysym.scancode] = vk;
        engine.OnWindowKeyDown(vk, typed.empty() ? ControlCharacter(vk) : typed[0]);
        // Further units of the same text (input methods commit several at once).
        TypeUnits(std::u16string_view(typed).substr(typed.empty() ? 0 : 1));
        break;
    }
    case SDL_KEYUP: {
        // The key-up names the key its press reported, whatever the layout says now.
        int vk = VirtualKeyFromSdl(event.key.keysym.sym);
        if (auto pressed = pressedKeys.find(event.key.keysym.scancode); pressed != pressedKeys.end()) {
            vk = pressed->second;
            pressedKeys.erase(pressed);
        }
        if (vk != 0) engine.OnWindowKeyUp(vk);
        break;
    }
    case SDL_TEXTINPUT:
        // Text typed without a key press of its own (compose key, input methods).
        TypeUnits(Utf8ToUtf16(event.text.text));
        break;
    case SDL_MOUSEMOTION:
        engine.OnWindowMouseMove(float(event.motion.x), float(event.motion.y));
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        const bool down = event.type == SDL_MOUSEBUTTONDOWN;
        if (event.button.button == SDL_BUTTON_LEFT) engine.OnWindowMouseButton(0, down);
        else if (event.button.button == SDL_BUTTON_RIGHT) engine.OnWindowMouseButton(2, down);
        break;
    }
    case SDL_MOUSEWHEEL:
        engine.OnWindowWheel(float(event.wheel.y) * kWheelNotch);
        break;
    default:
        break;
    }
}

void COperatingSystem::TypeUnits(std::u16string_view units)
{
    for (char16_t unit : units) {
        engine.OnWindowKeyDown(kVirtualKeyPacket, unit);
        engine.OnWindowKeyUp(kVirtualKeyPacket);
    }
}

void COperatingSystem::SetWindowTitle(const std::u16string& title)
{
    if (window) SDL_SetWindowTitle(window, Utf16ToUtf8(title).c_str());
}

void COperatingSystem::ApplyDisplayMode(bool on)
{
    const Vector physical = on ? engine.screen.desktop : engine.logicalSize;
    engine.FitToPhysical(physical);
    if (!window) return;
    if (on) {
        SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP);
    } else {
        SDL_SetWindowFullscreen(window, 0);
        SDL_RestoreWindow(window);
        SDL_SetWindowSize(window, int(physical.x), int(physical.y));
        SDL_SetWindowPosition(window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    }
    RaiseWindow();
    engine.scenes.Reanchor();
    engine.scenes.OnDeviceLost();
    engine.render.InitDevice(window, int(physical.x), int(physical.y), on);
    engine.scenes.OnDeviceRestored();
}

void COperatingSystem::ShowSystemCursor(bool show)
{
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_ShowCursor(show ? SDL_ENABLE : SDL_DISABLE);
}

void COperatingSystem::RaiseWindow()
{
    if (!window) return;
    SDL_RestoreWindow(window);
    SDL_RaiseWindow(window);
}

} // namespace Xal
