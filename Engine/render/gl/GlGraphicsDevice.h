#pragma once

#include "Engine/render/GraphicsDevice.h"
#include "Engine/render/Texture.h"

#include <memory>

struct SDL_Window;

namespace Xal {

// OpenGL 3.3 core behind SDL2. One shader pair stands in for the fixed-function stage
// (texture x vertex colour; untextured drawing samples a 1x1 white texture), one vertex
// array with one streamed vertex buffer and one index buffer, one sampler object for
// the wrap mode. Must be used on the thread that made it (the main thread).
//
// The two buffers are rings: each batch is written behind the previous one without
// waiting for the driver, and only a full ring is orphaned (given fresh storage), so a
// frame of many batches costs one store, not one per batch.
class CGlGraphicsDevice : public IGraphicsDevice {
public:
    // Makes a context on window and the drawing objects; null when either fails.
    static std::unique_ptr<CGlGraphicsDevice> Create(SDL_Window* window, int width, int height, bool vsync);
    ~CGlGraphicsDevice() override;

    void Resize(int width, int height, bool vsync) override;
    void Clear() override;
    void ClearStencil(uint8_t value) override;
    void Present() override;
    void SetMode(int kind) override;
    void SetTransform(const SMatrix4& matrix) override;
    void SetBlend(EBlendFactor source, EBlendFactor destination) override;
    void SetTextureWrap(bool wrap) override;
    void SetStencil(const SStencilState& state) override;
    void BindTexture(CTexture* texture) override;
    void DrawIndexed(const SVertex* vertices, int vertexCount, const uint16_t* indices, int indexCount) override;
    bool ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) override;

    SDL_Window* Window() const { return window; }

private:
    CGlGraphicsDevice() = default;
    bool CreateObjects();
    void DeleteReleasedTextures();
    void Upload(CTexture& texture);
    // Room for bytes at the ring's write position of the buffer bound to target, orphaning
    // the store (capacity bytes, or bytes when larger) when the rest is too short; returns
    // the offset to write at.
    static size_t RingSpace(uint32_t target, size_t bytes, size_t capacity, size_t& used);

    SDL_Window* window = nullptr;
    void* context = nullptr;
    uint32_t program = 0;
    uint32_t vertexArray = 0;
    uint32_t vertexBuffer = 0;
    uint32_t indexBuffer = 0;
    size_t vertexRingUsed = 0;
    void* lastFrameDone = nullptr; // the fence behind the last presented frame (a GLsync)
    size_t indexRingUsed = 0;
    uint32_t sampler = 0;
    uint32_t whiteTexture = 0;
    int transformLocation = -1;
    int maxTextureSize = 0;
    int width = 0;
    int height = 0;
    std::shared_ptr<CTextureReleaseQueue> releaseQueue = std::make_shared<CTextureReleaseQueue>();
};

} // namespace Xal
