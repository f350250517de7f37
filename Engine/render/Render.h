#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct SDL_Window;

namespace Xal {

// Draws every frame. This first version owns the OpenGL context of the window, clears
// the frame and reads it back; batching and drawing arrive with the renderer proper.
class CRender {
public:
    CRender();
    virtual ~CRender();

    // Creates the context on window (or resizes the viewport when it exists). False when
    // no OpenGL context could be made.
    bool InitDevice(SDL_Window* window, int pixelWidth, int pixelHeight, bool vsync);
    void CheckDevice() {}
    bool HasDevice() const { return context != nullptr; }

    void BeginFrame();
    void EndFrame();

    // The frame being drawn (before it is presented), top row first, RGBA.
    bool ReadFrame(std::vector<uint8_t>& rgba, int& width, int& height) const;
    // The next EndFrame writes the finished frame to pngPath before presenting it.
    void RequestScreenshot(const std::string& pngPath) { pendingScreenshot = pngPath; }
    bool LastScreenshotSaved() const { return lastScreenshotSaved; }

    int DrawCallsLastFrame() const { return drawCallsLastFrame; }
    int TrianglesLastFrame() const { return trianglesLastFrame; }

private:
    SDL_Window* window = nullptr;
    void* context = nullptr;
    int width = 0;
    int height = 0;
    int drawCallsLastFrame = 0;
    int trianglesLastFrame = 0;
    std::string pendingScreenshot;
    bool lastScreenshotSaved = false;
};

} // namespace Xal
