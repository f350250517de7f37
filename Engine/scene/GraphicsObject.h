#pragma once

#include "Engine/render/Mesh.h"
#include "Engine/scene/BaseObject.h"

#include <array>
#include <string>

namespace Xal {

class CTextureResource;
struct SAtlasImage;

// One textured quad: a whole image file or one frame of an atlas. Placement and colour
// changes only mark the quad dirty; it is rebuilt once before the next draw.
class CGraphicsObject : public CBaseObject {
public:
    explicit CGraphicsObject(std::string name = "UnnamedObject");
    ~CGraphicsObject() override;

    void DispatchEvent(Event event, CBaseObject* sender) override;
    int Update() override;
    int Draw() override;
    void OnPositionChanged() override { dirty = true; }
    void OnRotationChanged() override { dirty = true; }
    void OnScaleChanged() override { dirty = true; }
    void OnSizeChanged() override { dirty = true; }
    void OnColorChanged() override { dirty = true; }
    void OnHotSpotChanged() override { dirty = true; }
    void OnTransformChanged() override { dirty = true; }
    void LoadAttributes(const pugi::xml_node& element) override;

    // Shows the image at path (an atlas id first, then a file; the placeholder when
    // neither exists). The object takes the image's size.
    void SetTexture(const std::string& path);
    void SetTextureResource(CTextureResource* resource);
    // Shows the fraction (fx, fy) of the picture, for progress bars and sliders.
    void ShowPart(float fx, float fy, bool flipV);
    // Pixel rectangle of the shown area: x0, y0, x1, y1.
    std::array<float, 4> GetTextureRect() const;

    void SetBlendMode(int kind) { blendMode = kind; }
    int GetBlendMode() const { return blendMode; }
    void SetWrapAddressing(bool on) { wrapAddressing = on; }
    void SetUVRect(const std::array<float, 4>& rect);
    const std::array<float, 4>& GetUVRect() const { return uvRect; }
    CTextureResource* GetTextureResource() const { return texture; }
    bool IsFromAtlas() const { return fromAtlas; }
    const SMesh& GetMesh() { RebuildIfDirty(); return mesh; }

protected:
    void RebuildIfDirty();
    void ReleaseTexture();
    // Size from the image, hot spot and placement refreshed.
    void TakeSize(float width, float height);

    SMesh mesh;
    bool fromAtlas = false;
    bool wrapAddressing = false;
    const SAtlasImage* atlasFrame = nullptr;
    std::array<float, 4> uvRect{0, 0, 1, 1};
    bool dirty = false;
    CTextureResource* texture = nullptr;
    bool textureRegistered = false; // the placeholder resource is not counted
    int blendMode = 3;
    // Read from screen files and kept; they do not change how the sprite is drawn.
    bool tile = false;
    bool additive = false;
};

} // namespace Xal
