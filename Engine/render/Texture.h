#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace Xal {

// Device textures whose owner is gone, waiting for the device to delete them on the
// main thread. A texture may die on the loader thread; the device must not be called there.
class CTextureReleaseQueue {
public:
    void Push(uint32_t handle);
    std::vector<uint32_t> Take();

private:
    std::mutex lock;
    std::vector<uint32_t> handles;
};

// An image in 8-bit B, G, R, A order, top row first, and its copy on a graphics device.
//
// The pixels stay in memory for the texture's life: a new device (or a new context)
// uploads them again, and alpha masks are read from them without touching the device.
//
// Threads: a texture may be made and filled on the loader thread, but the device copy is
// only ever made on the main thread, lazily, when the renderer first binds the texture
// (IGraphicsDevice::BindTexture compares revision with uploadedRevision). The texture
// reaches the main thread through the resource manager's lock, so no other lock is needed.
class CTexture {
public:
    CTexture() = default;
    CTexture(int width, int height, std::vector<uint8_t> bgra);
    ~CTexture();
    CTexture(const CTexture&) = delete;
    CTexture& operator=(const CTexture&) = delete;

    int Width() const { return width; }
    int Height() const { return height; }
    const std::vector<uint8_t>& Pixels() const { return pixels; }
    // New contents (a video frame): the device copy is refreshed on the next bind.
    void Replace(int width, int height, std::vector<uint8_t> bgra);
    // Direct writes into the pixels; call MarkChanged afterwards.
    std::vector<uint8_t>& EditPixels() { return pixels; }
    void MarkChanged() { ++revision; }
    // Frees the device copy and the pixels: the texture is empty afterwards.
    void Release();

    // Bookkeeping of the device copy, kept by the device that holds it.
    struct SDeviceCopy {
        uint32_t handle = 0;
        uint64_t revision = 0;      // the pixels' revision the copy was made from
        int width = 0, height = 0;  // the size of the copy's storage
        std::weak_ptr<CTextureReleaseQueue> owner;
    };
    SDeviceCopy device;
    uint64_t Revision() const { return revision; }

private:
    void ReleaseDeviceCopy();

    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;
    uint64_t revision = 1;
};

// Integer texel rectangle with inclusive corners.
struct SRect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

// One byte per texel of rect, row by row: 1 where the texel's alpha is not 0, else 0.
// Texels outside the texture stay 0. An empty or absurd rectangle gives an empty grid.
std::vector<uint8_t> ReadAlphaMask(const CTexture* texture, const SRect& rect);

} // namespace Xal
