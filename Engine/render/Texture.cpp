#include "Engine/render/Texture.h"

#include <algorithm>

namespace Xal {

namespace {
// A mask side longer than this is a caller's mistake, not a hit test.
constexpr int64_t kMaxMaskSide = 16384;
} // namespace

void CTextureReleaseQueue::Push(uint32_t handle)
{
    std::lock_guard guard(lock);
    handles.push_back(handle);
}

std::vector<uint32_t> CTextureReleaseQueue::Take()
{
    std::lock_guard guard(lock);
    std::vector<uint32_t> taken;
    taken.swap(handles);
    return taken;
}

CTexture::CTexture(int w, int h, std::vector<uint8_t> bgra) : width(w), height(h), pixels(std::move(bgra)) {}

CTexture::~CTexture() { ReleaseDeviceCopy(); }

void CTexture::Replace(int w, int h, std::vector<uint8_t> bgra)
{
    width = w;
    height = h;
    pixels = std::move(bgra);
    ++revision;
}

void CTexture::Release()
{
    ReleaseDeviceCopy();
    width = 0;
    height = 0;
    pixels.clear();
    pixels.shrink_to_fit();
    ++revision;
}

void CTexture::ReleaseDeviceCopy()
{
    if (device.handle != 0)
        if (auto queue = device.owner.lock()) queue->Push(device.handle);
    device = {};
}

std::vector<uint8_t> ReadAlphaMask(const CTexture* texture, const SRect& rect)
{
    const int64_t columns = int64_t(rect.x1) - rect.x0 + 1;
    const int64_t rows = int64_t(rect.y1) - rect.y0 + 1;
    if (columns <= 0 || rows <= 0 || columns > kMaxMaskSide || rows > kMaxMaskSide) return {};
    std::vector<uint8_t> grid(size_t(columns * rows), 0);
    if (!texture) return grid;
    const int w = texture->Width();
    const int h = texture->Height();
    const std::vector<uint8_t>& pixels = texture->Pixels();
    if (pixels.size() < size_t(w) * size_t(h) * 4) return grid;
    for (int64_t row = 0; row < rows; ++row) {
        const int64_t y = rect.y0 + row;
        if (y < 0 || y >= h) continue;
        const int64_t first = std::max<int64_t>(rect.x0, 0);
        const int64_t last = std::min<int64_t>(rect.x1, int64_t(w) - 1);
        for (int64_t x = first; x <= last; ++x)
            grid[size_t(row * columns + (x - rect.x0))] = pixels[size_t((y * w + x) * 4 + 3)] != 0 ? 1 : 0;
    }
    return grid;
}

} // namespace Xal
