#pragma once

#include "Engine/files/Resource.h"
#include "Engine/render/Texture.h"
#include "Engine/render/TextureInfo.h"

#include <memory>

namespace Xal {

// An image file turned into a texture by the engine's texture manager. A missing file
// shows the 32 x 32 placeholder; a file that cannot be decoded holds no texture.
class CTextureResource : public IResource {
public:
    ~CTextureResource() override;
    // The bytes, then the texture; false (after setting the placeholder) when the file is
    // missing, false when it cannot be decoded.
    bool Load(IFileSystem& files, const std::string& path) override;

    STextureInfo info;
    int width = 0;   // texels
    int height = 0;  // texels
    // The texture this resource made; the placeholder is not owned here.
    std::unique_ptr<CTexture> texture;
};

class CResourceManager;

// Frees the decoded pixels of image-file textures that have stayed undrawn for passes calls
// in a row (a locked character's page, a window not open yet), and the device copies of
// those not drawn for devicePasses calls (0: never; a dialog's pictures after it closed);
// a later draw decodes and uploads them again. Main thread, between frames.
void DropIdlePixels(CResourceManager& resources, int passes, int devicePasses = 0);

} // namespace Xal
