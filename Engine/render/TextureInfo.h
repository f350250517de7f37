#pragma once

namespace Xal {

class CTexture;

// One loaded texture as drawing code sees it; owned by the texture resource that made it
// (or by the texture manager, for the placeholder).
struct STextureInfo {
    float width = 0.0f;   // texels
    float height = 0.0f;  // texels
    CTexture* texture = nullptr;
};

} // namespace Xal
