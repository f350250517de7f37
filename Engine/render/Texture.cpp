/*
 * Keeps an image's pixels in step with a device copy that can be dropped and rebuilt. Each change
 * of contents raises a revision, which the device compares with its copy's when binding.
 * Operations that alter or discard the contents first flush draws still waiting on the texture. A
 * non-null decoder marks pixels that can be freed and decoded again; without one they must stay in
 * memory. Freed device handles go into a locked queue, so releasing a copy makes no device call
 * itself.
 */
#include "Engine/render/Texture.h"

#include "Engine/core/Log.h"
#include "Engine/render/Render.h"
#include "Engine/render/TextureManager.h"

#include <algorithm>
#include <atomic>
#include <utility>

namespace Xal {

namespace {
// A mask side longer than this is a caller's mistake, not a hit test.
constexpr int64_t kMaxMaskSide = 16384;

std::vector<uint64_t> CoverageOf(const SImage& image)
{
    const size_t texels = size_t(image.width) * size_t(image.height);
    // Rounds up to whole 64-bit words: 100 texels take (100 + 63) / 64 = 2.
    std::vector<uint64_t> bits((texels + 63) / 64, 0);
    if (image.bgra.size() < texels * 4) return bits;
    for (size_t i = 0; i < texels; ++i)
        if (image.bgra[i * 4 + 3] != 0) bits[i / 64] |= uint64_t(1) << (i % 64);
    return bits;
}
} // namespace

void CTextureReleaseQueue::Push(uint32_t handle)
{
    std::lock_guard guard(lock);
    handles.push_back(handle);
}

std::vector<uint32_t> CTextureReleaseQueue::Take()
{
    std::lock_guard guard(lock);
    // Swapping leaves the queue empty under the lock, so each pushed handle is handed out once.
    std::vector<uint32_t> taken;
    taken.swap(handles);
    return taken;
}

CTexture::CTexture(int w, int h, std::vector<uint8_t> bgra) : width(w), height(h), pixels(std::move(bgra)) {}

// The coverage must be built in the initialiser list, while decoded still holds the pixels that
// the body moves out.
CTexture::CTexture(std::vector<uint8_t> bytes, FDecodeImage decoder, SImage decoded)
    : width(decoded.width), height(decoded.height), encoded(std::move(bytes)), decode(decoder),
      coverage(CoverageOf(decoded))
{
    pixels = std::move(decoded.bgra);
}

CTexture::~CTexture()
{
    DrawPendingFirst();
    ReleaseDeviceCopy();
}

uint64_t CTexture::NextSerial()
{
    static std::atomic<uint64_t> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}

void CTexture::DrawPendingFirst()
{
    if (pendingDraws) pendingDraws->Flush(true);
}

void CTexture::MarkChanged()
{
    // Flushing before the revision rises lets waiting draws use an existing device copy with the
    // old contents.
    DrawPendingFirst();
    ++revision;
}

void CTexture::LoadPixels()
{
    if (!decode || !pixels.empty()) return;
    SImage image;
    // A different size would no longer match the stored coverage.
    if (decode(encoded, image) == EDecodeResult::Ok && image.width == width && image.height == height) {
        pixels = std::move(image.bgra);
        return;
    }
    Info("A %d x %d texture's image no longer decodes; it shows the placeholder", width, height);
    // Replace also drops the decoder, so a failed decode is not tried again.
    Replace(CTextureManager::kPlaceholderSize, CTextureManager::kPlaceholderSize, CTextureManager::PlaceholderPixels());
}

void CTexture::OnUploaded()
{
    idlePasses = 0;
    DropPixels();
}

void CTexture::NoteIdlePass(int pixelPasses, int devicePasses)
{
    if (!decode) return;
    const bool drawn = std::exchange(drawnSinceLook, false);
    if (device.handle != 0 && devicePasses > 0) {
        // With devicePasses 3, the third undrawn look in a row frees the copy; one draw restarts
        // the count.
        undrawnPasses = drawn ? 0 : undrawnPasses + 1;
        if (undrawnPasses >= devicePasses) {
            DrawPendingFirst();
            ReleaseDeviceCopy();
            undrawnPasses = 0;
        }
    }
    if (pixels.empty()) return;
    if (++idlePasses >= pixelPasses) DropPixels();
}

void CTexture::DropPixels()
{
    if (!decode) return;
    pixels.clear();
    pixels.shrink_to_fit();
}

bool CTexture::Covers(int x, int y) const
{
    if (x < 0 || y < 0 || x >= width || y >= height) return false;
    // At width 100, texel (5, 2) is index 205: bit 13 of coverage word 3.
    const size_t i = size_t(y) * size_t(width) + size_t(x);
    if (decode) return i / 64 < coverage.size() && (coverage[i / 64] >> (i % 64) & 1) != 0;
    return i * 4 + 3 < pixels.size() && pixels[i * 4 + 3] != 0;
}

void CTexture::ForgetFile()
{
    decode = nullptr;
    encoded = {};
    coverage = {};
}

void CTexture::Replace(int w, int h, std::vector<uint8_t> bgra)
{
    DrawPendingFirst();
    ForgetFile();
    width = w;
    height = h;
    pixels = std::move(bgra);
    ++revision;
}

std::vector<uint8_t>& CTexture::EditPixels()
{
    DrawPendingFirst();
    // Decoding needs the file's bytes, so it must come before ForgetFile.
    LoadPixels();
    ForgetFile();
    return pixels;
}

void CTexture::Release()
{
    DrawPendingFirst();
    ReleaseDeviceCopy();
    width = 0;
    height = 0;
    pixels.clear();
    pixels.shrink_to_fit();
    ForgetFile();
    ++revision;
}

void CTexture::ReleaseDeviceCopy()
{
    // When the owning device is gone, the handle is simply dropped.
    if (device.handle != 0)
        if (auto queue = device.owner.lock()) queue->Push(device.handle);
    device = {};
}

std::vector<uint8_t> ReadAlphaMask(const CTexture* texture, const SRect& rect)
{
    // Corners are inclusive, so x0 = 3 and x1 = 5 give 3 columns; 64-bit arithmetic keeps extreme
    // corners from overflowing.
    const int64_t columns = int64_t(rect.x1) - rect.x0 + 1;
    const int64_t rows = int64_t(rect.y1) - rect.y0 + 1;
    if (columns <= 0 || rows <= 0 || columns > kMaxMaskSide || rows > kMaxMaskSide) return {};
    std::vector<uint8_t> grid(size_t(columns * rows), 0);
    if (!texture) return grid;
    const int64_t first = std::max<int64_t>(rect.x0, 0);
    const int64_t last = std::min<int64_t>(rect.x1, int64_t(texture->Width()) - 1);
    for (int64_t row = 0; row < rows; ++row) {
        const int64_t y = rect.y0 + row;
        if (y < 0 || y >= texture->Height()) continue;
        for (int64_t x = first; x <= last; ++x)
            grid[size_t(row * columns + (x - rect.x0))] = texture->Covers(int(x), int(y)) ? 1 : 0;
    }
    return grid;
}

} // namespace Xal
