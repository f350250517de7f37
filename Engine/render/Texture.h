#pragma once

#include "Engine/render/image/Image.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <vector>

namespace Xal {

class CRender;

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

// Turns an image file's bytes into pixels.
using FDecodeImage = EDecodeResult (*)(std::span<const uint8_t> bytes, SImage& image);

// An image in 8-bit B, G, R, A order, top row first, and its copy on a graphics device.
//
// A texture made in memory (video frames, render targets, anything edited) keeps its
// pixels for its whole life: a new device (or a new context) uploads them again.
// A texture made from an image file keeps the file's bytes (several times smaller) and a
// one-bit alpha coverage instead: its pixels are freed once the device copy is made, or
// when it stays undrawn (DropIdlePixels), and decoded again from the bytes only when a
// device needs them. Alpha masks are read from the coverage, never from the device.
//
// Threads: a texture may be made and filled on the loader thread, but the device copy is
// only ever made on the main thread, lazily, when the renderer first binds the texture
// (IGraphicsDevice::BindTexture compares revision with uploadedRevision); pixels are freed
// and decoded again only on the main thread too. The texture reaches the main thread
// through the resource manager's lock, so no other lock is needed.
class CTexture {
public:
    CTexture() = default;
    CTexture(int width, int height, std::vector<uint8_t> bgra);
    // A file-backed texture: decoded is what decode made of encoded.
    CTexture(std::vector<uint8_t> encoded, FDecodeImage decode, SImage decoded);
    ~CTexture();
    CTexture(const CTexture&) = delete;
    CTexture& operator=(const CTexture&) = delete;

    int Width() const { return width; }
    int Height() const { return height; }
    // The pixels held now; empty while a file-backed texture has freed them.
    const std::vector<uint8_t>& Pixels() const { return pixels; }
    // Makes sure the pixels are held, decoding a file-backed texture's bytes again. Bytes
    // that no longer decode give a message and the placeholder's pixels.
    void LoadPixels();
    // The device copy is made: a file-backed texture frees its pixels.
    void OnUploaded();
    // A file-backed texture frees its pixels (they come back on the next LoadPixels).
    void DropPixels();
    bool FileBacked() const { return decode != nullptr; }
    // What a file-backed texture keeps besides pixels: the file's bytes and the coverage.
    size_t FileBytes() const { return encoded.capacity() + coverage.capacity() * sizeof(uint64_t); }
    // True where the texel's alpha is not 0 (the pixels, or a file's coverage).
    bool Covers(int x, int y) const;
    // New contents (a video frame): the device copy is refreshed on the next bind.
    void Replace(int width, int height, std::vector<uint8_t> bgra);
    // Direct writes into the pixels; call MarkChanged afterwards. The texture is kept in
    // memory from then on.
    std::vector<uint8_t>& EditPixels();
    void MarkChanged();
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
    // Unique among every texture made while the program runs: a cache keyed by it never
    // mistakes a new texture made where a freed one lived for the old one.
    uint64_t Serial() const { return serial; }
    // The renderer holding draws of this texture that the device has not been given yet.
    // They are drawn before the pixels change or the texture goes, so that they show what
    // they were drawn with.
    CRender* pendingDraws = nullptr;
    // One more look at a file-backed texture. Pixels held but not uploaded since the last
    // look are freed after pixelPasses such looks in a row; a device copy not drawn since
    // the last look is freed after devicePasses (0: kept), and made again from the file's
    // bytes at the next draw.
    void NoteIdlePass(int pixelPasses, int devicePasses = 0);
    // The renderer drew it (reset of the device copy's idle looks).
    void MarkDrawn() { drawnSinceLook = true; }

private:
    static uint64_t NextSerial();
    void DrawPendingFirst();
    void ReleaseDeviceCopy();
    void ForgetFile(); // kept in memory from now on

    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;
    uint64_t revision = 1;
    uint64_t serial = NextSerial();
    // File-backed textures only: the file's bytes, its decoder and one bit of alpha coverage
    // per texel, row by row.
    std::vector<uint8_t> encoded;
    FDecodeImage decode = nullptr;
    std::vector<uint64_t> coverage;
    int idlePasses = 0; // looks in a row that found the pixels held but not uploaded
    int undrawnPasses = 0; // looks in a row that found the device copy not drawn
    bool drawnSinceLook = false;
};

// Integer texel rectangle with inclusive corners.
struct SRect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

// One byte per texel of rect, row by row: 1 where the texel's alpha is not 0, else 0.
// Texels outside the texture stay 0. An empty or absurd rectangle gives an empty grid.
std::vector<uint8_t> ReadAlphaMask(const CTexture* texture, const SRect& rect);

} // namespace Xal
