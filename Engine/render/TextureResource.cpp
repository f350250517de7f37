/*
 * Loads an image file's bytes and has the engine's texture manager build the texture, and passes
 * idle looks on to loaded textures.
 */
#include "Engine/render/TextureResource.h"

#include "Engine/core/Engine.h"
#include "Engine/files/ResourceManager.h"
#include "Engine/render/TextureManager.h"

namespace Xal {

CTextureResource::~CTextureResource() = default;

bool CTextureResource::Load(IFileSystem& files, const std::string& filePath)
{
    ITextureManager* manager = HasEngine() ? GetEngine().textures.get() : nullptr;
    if (!IResource::Load(files, filePath)) {
        if (manager) {
            // Only info refers to the placeholder; texture is not set here, so ownership stays
            // with the manager.
            info = manager->PlaceholderInfo();
            width = 32;
            height = 32;
        }
        return false;
    }
    return manager && manager->LoadTexture(*this);
}

void DropIdlePixels(CResourceManager& resources, int passes, int devicePasses)
{
    resources.ForEachLoaded([passes, devicePasses](IResource& resource) {
        auto* image = dynamic_cast<CTextureResource*>(&resource);
        // Other resource kinds and images without their own texture are skipped.
        if (image && image->texture) image->texture->NoteIdlePass(passes, devicePasses);
    });
}

} // namespace Xal
