#pragma once

#include "Engine/files/Resource.h"

namespace Xal {

// An image file. Decoding into a texture belongs to the texture manager; until an image
// is decoded the resource keeps the file's bytes and reports a 0 x 0 image.
class CTextureResource : public IResource {
public:
    int width = 0;
    int height = 0;
};

} // namespace Xal
