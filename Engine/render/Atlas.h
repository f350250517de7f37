#pragma once

#include <map>
#include <string>

namespace Xal {

class IFileSystem;
class CResourceManager;

// Where one image lives inside an atlas texture.
struct SAtlasImage {
    std::string texturePath;  // atlas folder + "/" + the atlas file name
    std::string source;       // the description file's name without its extension
    float u1 = 0.0f, v1 = 0.0f, u2 = 0.0f, v2 = 0.0f;  // widened by half a texel on every side
    float width = 0.0f, height = 0.0f;                // logical units (texels)
    float ox = 0.0f, oy = 0.0f;                       // drawing offset, texels
};

// Image path -> atlas entry, filled once at start-up from every description file
// ("xml", lower case) directly inside the atlas folder. Ids are exact and case-sensitive;
// a later description of the same id replaces the earlier one.
class CAtlasTable {
public:
    // Through the engine's file system and resource manager.
    void LoadAtlases(const std::string& folder);
    void LoadAtlases(const std::string& folder, IFileSystem& files, CResourceManager& resources);

    const SAtlasImage* Find(const std::string& id) const;
    size_t Count() const { return images.size(); }

private:
    std::map<std::string, SAtlasImage> images;
};

} // namespace Xal
