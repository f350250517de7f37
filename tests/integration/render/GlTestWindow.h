#pragma once

// An offscreen SDL window with an OpenGL 3.3 core context and the renderer on it, for
// pixel tests (SDL_VIDEODRIVER=offscreen gives a real Mesa context without a display).

#include "Engine/render/Render.h"

#include <SDL.h>
#include <dlfcn.h>
#include <link.h>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace fixtures {

class CGlTestWindow {
public:
    CGlTestWindow(int width, int height) : width(width), height(height)
    {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return;
        started = true;
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
        window = SDL_CreateWindow("render test", 0, 0, width, height, SDL_WINDOW_OPENGL);
        if (window) ready = render.InitDevice(window, width, height, false);
        PinLoadedLibraries();
    }

    // Keeps every library loaded so far (the OpenGL driver among them) mapped until the
    // process ends. The driver keeps its own allocations in its globals; unmapped at exit,
    // they would look like leaks to the leak checker.
    static void PinLoadedLibraries()
    {
        dl_iterate_phdr(
            [](dl_phdr_info* info, size_t, void*) {
                if (info->dlpi_name && info->dlpi_name[0]) dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
                return 0;
            },
            nullptr);
    }
    ~CGlTestWindow()
    {
        render.InitDevice(std::shared_ptr<Xal::IGraphicsDevice>(), 0, 0); // context goes before the window
        if (window) SDL_DestroyWindow(window);
        if (started) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    // The frame drawn so far, as 0xAARRGGBB at pixel (x, y) from the top left.
    uint32_t Pixel(int x, int y)
    {
        if (frame.empty()) render.ReadFrame(frame, frameWidth, frameHeight);
        const uint8_t* p = frame.data() + (size_t(y) * size_t(frameWidth) + size_t(x)) * 4;
        return uint32_t(p[3]) << 24 | uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
    }
    void Forget() { frame.clear(); }

    int width, height;
    bool started = false;
    bool ready = false;
    SDL_Window* window = nullptr;
    Xal::CRender render;

private:
    std::vector<uint8_t> frame;
    int frameWidth = 0, frameHeight = 0;
};

// Channel distance of two colours, the largest of the four.
inline int ColourDistance(uint32_t a, uint32_t b)
{
    int worst = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const int d = std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF));
        if (d > worst) worst = d;
    }
    return worst;
}

} // namespace fixtures
