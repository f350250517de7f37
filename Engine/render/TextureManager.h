#pragma once

#include <string>

namespace Xal {

// Image decoding, textures and atlases.
class ITextureManager {
public:
    virtual ~ITextureManager() = default;
    virtual void Init() = 0;
    virtual void LoadAtlases(const std::string& folder) = 0;
};

// Until image decoding lands: initialisation and atlas loading do nothing.
class CTextureManager : public ITextureManager {
public:
    void Init() override {}
    void LoadAtlases(const std::string&) override {}
};

} // namespace Xal
