#include "Engine/render/Render.h"

#include "Engine/render/PngWriter.h"

#include <GL/gl.h>
#include <SDL.h>
#include <cstring>

namespace Xal {

CRender::CRender() = default;

CRender::~CRender()
{
    if (context) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context));
}

bool CRender::InitDevice(SDL_Window* target, int pixelWidth, int pixelHeight, bool vsync)
{
    window = target;
    width = pixelWidth;
    height = pixelHeight;
    if (!window) return false;
    if (!context) {
        context = SDL_GL_CreateContext(window);
        if (!context) return false;
    }
    SDL_GL_MakeCurrent(window, static_cast<SDL_GLContext>(context));
    SDL_GL_SetSwapInterval(vsync ? 1 : 0);
    glViewport(0, 0, width, height);
    return true;
}

void CRender::BeginFrame()
{
    if (!context) return;
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClearStencil(0);
    glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

void CRender::EndFrame()
{
    drawCallsLastFrame = 0;
    trianglesLastFrame = 0;
    if (!pendingScreenshot.empty()) {
        std::vector<uint8_t> rgba;
        int w = 0, h = 0;
        lastScreenshotSaved = ReadFrame(rgba, w, h) && WritePng(pendingScreenshot, rgba.data(), w, h);
        pendingScreenshot.clear();
    }
    if (context) SDL_GL_SwapWindow(window);
}

bool CRender::ReadFrame(std::vector<uint8_t>& rgba, int& outWidth, int& outHeight) const
{
    if (!context || width <= 0 || height <= 0) return false;
    outWidth = width;
    outHeight = height;
    rgba.resize(size_t(width) * size_t(height) * 4);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    // OpenGL rows run bottom-up.
    const size_t stride = size_t(width) * 4;
    std::vector<uint8_t> row(stride);
    for (int y = 0; y < height / 2; ++y) {
        uint8_t* top = rgba.data() + size_t(y) * stride;
        uint8_t* bottom = rgba.data() + size_t(height - 1 - y) * stride;
        std::memcpy(row.data(), top, stride);
        std::memcpy(top, bottom, stride);
        std::memcpy(bottom, row.data(), stride);
    }
    return true;
}

} // namespace Xal
