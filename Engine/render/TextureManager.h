#pragma once

#include "Engine/render/Texture.h"
#include "Engine/render/TextureInfo.h"

#include <memory>
#include <mutex>
#include <vector>

namespace Xal {

class CTextureResource;

// Turns the bytes of image files into textures and keeps the placeholder that stands in
// for missing images.
class ITextureManager {
public:
    virtual ~ITextureManager() = default;
    // Builds resource's texture from its bytes: "png" through our PNG decoder (alpha
    // required), anything else by content (JPEG, BMP, PNG).
    virtual bool LoadTexture(CTextureResource& resource) = 0;
    // Builds the placeholder; runs before anything is drawn.
    virtual void Init() = 0;
    // Frees the texture of info (never the placeholder's); info is left without one.
    virtual void ReleaseTexture(STextureInfo& info) = 0;
    virtual std::vector<uint8_t> ReadAlphaMask(const STextureInfo& info, const SRect& rect) = 0;
    // Kept empty: nothing needs it, but the operation keeps its place in the interface.
    virtual void Reserved() = 0;

    // The 32 x 32 placeholder's info, and the one resource that wraps it (made on first
    // use, never registered with the resource manager, never freed).
    virtual const STextureInfo& PlaceholderInfo() = 0;
    virtual CTextureResource* PlaceholderResource() = 0;
};

class CTextureManager : public ITextureManager {
public:
    static constexpr int kPlaceholderSize = 32;

    CTextureManager();
    ~CTextureManager() override;

    bool LoadTexture(CTextureResource& resource) override;
    void Init() override;
    void ReleaseTexture(STextureInfo& info) override;
    std::vector<uint8_t> ReadAlphaMask(const STextureInfo& info, const SRect& rect) override;
    void Reserved() override {}
    const STextureInfo& PlaceholderInfo() override;
    CTextureResource* PlaceholderResource() override;

    // The placeholder's pixels: columns 12 to 20 red in every row; elsewhere rows 0 to 15
    // yellow and rows 16 to 31 blue; all opaque.
    static std::vector<uint8_t> PlaceholderPixels();

private:
    std::once_flag placeholderMade;
    std::unique_ptr<CTexture> placeholder;
    STextureInfo placeholderInfo;
    std::once_flag placeholderResourceMade;
    std::unique_ptr<CTextureResource> placeholderResource;
};

} // namespace Xal
