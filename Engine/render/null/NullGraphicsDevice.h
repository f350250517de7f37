#pragma once

#include "Engine/render/GraphicsDevice.h"
#include "Engine/render/Texture.h"

#include <memory>
#include <vector>

namespace Xal {

// A device without a screen: it keeps every draw call of the current frame (since the
// last Clear) with the vertices, indices, texture and states in force, so that tests can
// see what the renderer sent. Headless runs use it too; a frame's records are dropped
// when the next frame is cleared, so a long run does not grow.
class CNullGraphicsDevice : public IGraphicsDevice {
public:
    struct SDraw {
        const CTexture* texture = nullptr;
        std::vector<SVertex> vertices;
        std::vector<uint16_t> indices;
        int mode = -1;
        EBlendFactor source = EBlendFactor::SourceAlpha;
        EBlendFactor destination = EBlendFactor::InverseSourceAlpha;
        bool wrap = false;
        SStencilState stencil;
        SMatrix4 transform;
    };

    CNullGraphicsDevice();

    void Resize(int width, int height, bool vsync) override;
    void Clear() override;
    void ClearStencil(uint8_t value) override { stencilClears.push_back(value); }
    void Present() override { ++presents; }
    void SetMode(int kind) override { modes.push_back(kind); mode = kind; }
    void SetTransform(const SMatrix4& matrix) override { transform = matrix; }
    void SetBlend(EBlendFactor source, EBlendFactor destination) override;
    void SetTextureWrap(bool on) override { wrap = on; ++wrapChanges; }
    void SetStencil(const SStencilState& state) override { stencil = state; stencilStates.push_back(state); }
    void BindTexture(CTexture* texture) override;
    void DrawIndexed(const SVertex* vertices, int vertexCount, const uint16_t* indices, int indexCount) override;
    bool ReadPixels(std::vector<uint8_t>&, int&, int&) override { return false; }

    // Device copies of textures this device deleted (their owners released them).
    std::vector<uint32_t> TakeReleased() { return releaseQueue->Take(); }

    // Off: draws are counted but their vertices are not copied (benchmarks).
    bool keepVertices = true;
    std::vector<SDraw> draws;
    std::vector<int> modes;
    std::vector<SStencilState> stencilStates;
    std::vector<uint8_t> stencilClears;
    int clears = 0;
    int presents = 0;
    int uploads = 0; // texture uploads since the device was made
    int blendChanges = 0;
    int wrapChanges = 0;
    int width = 0;
    int height = 0;

    // States in force.
    const CTexture* bound = nullptr;
    int mode = -1;
    EBlendFactor source = EBlendFactor::SourceAlpha;
    EBlendFactor destination = EBlendFactor::InverseSourceAlpha;
    bool wrap = false;
    SStencilState stencil;
    SMatrix4 transform;

private:
    std::shared_ptr<CTextureReleaseQueue> releaseQueue;
    uint32_t nextHandle = 1;
};

} // namespace Xal
