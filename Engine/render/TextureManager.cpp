/*
 * Turns the bytes held by a texture resource into a texture, and builds one shared placeholder on
 * first request. The resource's name picks a decode function, which goes to the new texture
 * together with the file's bytes, so a later decode follows the same path and the same alpha rule.
 * PlaceholderInfo and PlaceholderResource each build their object once, and the second takes its
 * info from the first. The manager owns the placeholder's texture, while a loaded texture belongs
 * to its resource.
 */
#include "Engine/render/TextureManager.h"

#include "Engine/core/Log.h"
#include "Engine/render/TextureResource.h"
#include "Engine/render/image/BmpDecoder.h"
#include "Engine/render/image/JpegDecoder.h"
#include "Engine/render/image/PngDecoder.h"

namespace Xal {

namespace {

std::string ExtensionOf(const std::string& path)
{
    // Case is kept: "a.png" gives "png", but "a.PNG" gives "PNG", which LoadTexture decodes by
    // content and so without the alpha requirement.
    const size_t dot = path.rfind('.');
    return dot == std::string::npos ? std::string() : path.substr(dot + 1);
}

// Files that are not named "png" are recognised by their content, as a general image
// loader does: a ".jpg" that holds a PNG still loads (and needs no alpha).
EDecodeResult DecodeByContent(std::span<const uint8_t> bytes, SImage& image)
{
    if (LooksLikeJpeg(bytes)) return DecodeJpeg(bytes, image);
    if (LooksLikeBmp(bytes)) return DecodeBmp(bytes, image);
    if (LooksLikePng(bytes)) return DecodePng(bytes, image, false);
    return EDecodeResult::Invalid;
}

EDecodeResult DecodePngWithAlpha(std::span<const uint8_t> bytes, SImage& image) { return DecodePng(bytes, image, true); }

} // namespace

CTextureManager::CTextureManager() = default;
CTextureManager::~CTextureManager() = default;

std::vector<uint8_t> CTextureManager::PlaceholderPixels()
{
    std::vector<uint8_t> pixels(size_t(kPlaceholderSize) * kPlaceholderSize * 4);
    for (int y = 0; y < kPlaceholderSize; ++y)
        for (int x = 0; x < kPlaceholderSize; ++x) {
            uint8_t* p = pixels.data() + (size_t(y) * kPlaceholderSize + x) * 4;
            const bool red = x >= 12 && x <= 20;
            // Red is tested first, so the stripe runs through the yellow half too: (12, 0) is red,
            // (0, 0) yellow and (0, 16) blue.
            const bool yellow = !red && y < 16;
            p[0] = red || yellow ? 0 : 255;          // blue
            p[1] = yellow ? 255 : 0;                 // green
            p[2] = red || yellow ? 255 : 0;          // red
            p[3] = 255;
        }
    return pixels;
}

void CTextureManager::Init() { PlaceholderInfo(); }

const STextureInfo& CTextureManager::PlaceholderInfo()
{
    std::call_once(placeholderMade, [this] {
        placeholder = std::make_unique<CTexture>(kPlaceholderSize, kPlaceholderSize, PlaceholderPixels());
        placeholderInfo = {float(kPlaceholderSize), float(kPlaceholderSize), placeholder.get()};
    });
    return placeholderInfo;
}

CTextureResource* CTextureManager::PlaceholderResource()
{
    // This needs its own flag: the lambda calls PlaceholderInfo, and entering call_once again on a
    // flag that is already running would deadlock.
    std::call_once(placeholderResourceMade, [this] {
        placeholderResource = std::make_unique<CTextureResource>();
        placeholderResource->info = PlaceholderInfo();
        placeholderResource->width = kPlaceholderSize;
        placeholderResource->height = kPlaceholderSize;
    });
    return placeholderResource.get();
}

bool CTextureManager::LoadTexture(CTextureResource& resource)
{
    const std::span<const uint8_t> bytes(resource.data);
    SImage image;
    const bool png = ExtensionOf(resource.name) == "png";
    const FDecodeImage decode = png ? DecodePngWithAlpha : DecodeByContent;
    const EDecodeResult result = decode(bytes, image);
    switch (result) {
    case EDecodeResult::Ok: break;
    case EDecodeResult::NoAlpha: return false; // silent: the resource manager reports the path
    case EDecodeResult::TooLarge:
        Info("Image %s is %d x %d texels; images over %d texels a side are not loaded", resource.name.c_str(),
             image.width, image.height, kMaxImageSide);
        return false;
    case EDecodeResult::Invalid:
        if (png) Info("PNG image %s is damaged or truncated", resource.name.c_str());
        else Info("Failed to load texture from memory!");
        return false;
    }
    // The resource is changed only from here on; the failing paths above leave its size, texture,
    // info and bytes as they were.
    resource.width = image.width;
    resource.height = image.height;
    // The file's bytes move into the texture, which decodes them again when it needs its
    // pixels after freeing them.
    resource.texture = std::make_unique<CTexture>(std::move(resource.data), decode, std::move(image));
    resource.info = {float(resource.width), float(resource.height), resource.texture.get()};
    // A moved-from vector has unspecified content, so it is emptied explicitly.
    resource.data = {};
    return true;
}

void CTextureManager::ReleaseTexture(STextureInfo& info)
{
    // Copies of the placeholder's info share one texture, so it is recognised by pointer and stays
    // alive for the other holders.
    if (!info.texture || info.texture == placeholder.get()) return;
    info.texture->Release();
    info.texture = nullptr;
}

std::vector<uint8_t> CTextureManager::ReadAlphaMask(const STextureInfo& info, const SRect& rect)
{
    return Xal::ReadAlphaMask(info.texture, rect);
}

} // namespace Xal
