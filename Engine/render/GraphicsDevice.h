#pragma once

#include "Engine/render/Matrix.h"
#include "Engine/render/Mesh.h"

#include <cstdint>
#include <vector>

struct SDL_Window;

namespace Xal {

class CTexture;

enum class EBlendFactor { Zero, One, SourceAlpha, InverseSourceAlpha, InverseDestinationColor };
enum class EStencilFunction { Never, Less, Always };
enum class EStencilFailure { Keep, Replace };

// Stencil test: passes when (reference function stored); failOp says what a failing
// fragment writes into the stencil.
struct SStencilState {
    bool enabled = false;
    EStencilFunction function = EStencilFunction::Always;
    uint8_t reference = 0;
    EStencilFailure failOp = EStencilFailure::Keep;
    bool operator==(const SStencilState&) const = default;
};

// What the renderer needs of a graphics device: a back buffer, the fixed states of sprite
// drawing and one indexed triangle-list draw. The renderer filters repeated state
// settings; a device applies every call it gets.
class IGraphicsDevice {
public:
    virtual ~IGraphicsDevice() = default;

    // The back buffer size changed (or the display mode did).
    virtual void Resize(int width, int height, bool vsync) = 0;
    // Colour to opaque black, depth and stencil to 0.
    virtual void Clear() = 0;
    virtual void ClearStencil(uint8_t value) = 0;
    virtual void Present() = 0;

    // The state set the renderer's SetMode asks for (0 sprites, 1 lit untextured
    // geometry, 2 white material); the renderer sets transform, blend and wrap itself.
    virtual void SetMode(int kind) = 0;
    virtual void SetTransform(const SMatrix4& worldViewProjection) = 0;
    virtual void SetBlend(EBlendFactor source, EBlendFactor destination) = 0;
    virtual void SetTextureWrap(bool wrap) = 0;
    virtual void SetStencil(const SStencilState& state) = 0;
    // Binds texture to the one texture stage (none: vertex colour only). Uploads its
    // pixels first when the device copy is missing or older than the pixels.
    virtual void BindTexture(CTexture* texture) = 0;
    // One indexed triangle list; indices are relative to vertices[0].
    virtual void DrawIndexed(const SVertex* vertices, int vertexCount, const uint16_t* indices, int indexCount) = 0;

    // The back buffer as drawn so far, top row first, RGBA.
    virtual bool ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) = 0;
};

} // namespace Xal
