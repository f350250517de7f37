#pragma once
// A graphics device that hands every call to another one and adds up the CPU time this
// thread spends inside it: the device-submission share of a frame. Present also waits
// until the frame is really drawn when a finish step is given, so that a frame's wall
// time includes the rasteriser's.
#include "Engine/render/GraphicsDevice.h"

#include <ctime>
#include <functional>
#include <memory>
#include <utility>

namespace bench {

// CPU seconds of the calling thread (the rasteriser's own threads are not counted).
inline double ThreadCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

inline double WallSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

class CTimedDevice : public Xal::IGraphicsDevice {
public:
    CTimedDevice(std::shared_ptr<Xal::IGraphicsDevice> inner, std::function<void()> finish = {})
        : inner(std::move(inner)), finish(std::move(finish))
    {
    }

    // CPU seconds spent in the device since the last call.
    double TakeSeconds() { return std::exchange(seconds, 0.0); }
    Xal::IGraphicsDevice& Inner() { return *inner; }

    void Resize(int width, int height, bool vsync) override { Timed([&] { inner->Resize(width, height, vsync); }); }
    void Clear() override { Timed([&] { inner->Clear(); }); }
    void ClearStencil(uint8_t value) override { Timed([&] { inner->ClearStencil(value); }); }
    void Present() override
    {
        Timed([&] { inner->Present(); });
        if (finish) finish(); // waiting for the rasteriser is not submission work
    }
    void SetMode(int kind) override { Timed([&] { inner->SetMode(kind); }); }
    void SetTransform(const Xal::SMatrix4& m) override { Timed([&] { inner->SetTransform(m); }); }
    void SetBlend(Xal::EBlendFactor s, Xal::EBlendFactor d) override { Timed([&] { inner->SetBlend(s, d); }); }
    void SetTextureWrap(bool wrap) override { Timed([&] { inner->SetTextureWrap(wrap); }); }
    void SetStencil(const Xal::SStencilState& state) override { Timed([&] { inner->SetStencil(state); }); }
    void BindTexture(Xal::CTexture* texture) override { Timed([&] { inner->BindTexture(texture); }); }
    void DrawIndexed(const Xal::SVertex* vertices, int vertexCount, const uint16_t* indices, int indexCount) override
    {
        Timed([&] { inner->DrawIndexed(vertices, vertexCount, indices, indexCount); });
    }
    bool ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) override
    {
        return inner->ReadPixels(rgba, width, height);
    }

private:
    template <typename Call>
    void Timed(Call call)
    {
        const double start = ThreadCpuSeconds();
        call();
        seconds += ThreadCpuSeconds() - start;
    }

    std::shared_ptr<Xal::IGraphicsDevice> inner;
    std::function<void()> finish;
    double seconds = 0.0;
};

} // namespace bench
