/*
 * Keeps one textured quad in step with its object: choosing a picture sets its resource, UV
 * rectangle and size, and the next draw after a change turns them into four vertices. SetTexture,
 * SetTextureResource and ShowPart all take the new size through TakeSize, so hot spot and
 * placement follow the picture. At most one texture is held at a time, and textureRegistered tells
 * whether a release is owed for it. Draw submits this quad before it runs the base class's Draw.
 */
#include "Engine/scene/GraphicsObject.h"

#include "Engine/core/Engine.h"
#include "Engine/render/Atlas.h"
#include "Engine/render/TextureManager.h"
#include "Engine/render/TextureResource.h"
#include "Engine/scene/AssetPath.h"
#include "Engine/core/XmlAttributes.h"

#include <pugixml.hpp>

namespace Xal {

CGraphicsObject::CGraphicsObject(std::string objectName) : CBaseObject(std::move(objectName))
{
    // The vertex and index counts never change after this; RebuildIfDirty overwrites the four
    // vertices in place.
    mesh.vertices.resize(4);
    mesh.indices.assign(std::begin(kQuadIndices), std::end(kQuadIndices));
}

CGraphicsObject::~CGraphicsObject() { ReleaseTexture(); }

void CGraphicsObject::DispatchEvent(Event event, CBaseObject* sender)
{
    if (parent) parent->DispatchEvent(std::move(event), sender);
}

// Can be called repeatedly: the pointer and the flag are cleared together, so one count is given
// back once. The placeholder is dropped without a release because it was never counted, and the
// engine is checked because an object may be destroyed when there is none.
void CGraphicsObject::ReleaseTexture()
{
    if (texture && textureRegistered && HasEngine()) GetEngine().resources->Release(texture);
    texture = nullptr;
    textureRegistered = false;
}

// The pivot depends on the size and the world transform on the pivot, so the three are refreshed
// in that order.
void CGraphicsObject::TakeSize(float width, float height)
{
    size = {width, height, 0.0f};
    transform.hotSpotOffset = HotSpotPivot(hotSpot, size, customHotSpot);
    UpdateWorldTransform();
    OnSizeChanged();
    Reanchor();
}

namespace {

// The texture resource at path when it holds a texture to draw (counted); none otherwise,
// and then nothing stays counted: a file that is no image, or no decodable one, is given
// back at once.
CTextureResource* AcquireDrawable(CEngine& engine, const std::string& path)
{
    if (path.empty()) return nullptr;
    IResource* resource = engine.resources->Get(path);
    auto* texture = dynamic_cast<CTextureResource*>(resource);
    if (texture && texture->info.texture) return texture;
    // Get has already counted the resource even when it turns out not to be drawable, so that
    // count must be returned here.
    if (resource) engine.resources->Release(resource);
    return nullptr;
}

} // namespace

void CGraphicsObject::SetTexture(const std::string& requested)
{
    ReleaseTexture();
    if (!HasEngine()) return;
    CEngine& engine = GetEngine();
    const std::string path = engine.editions.Resolve(LocalizedPath(requested));

    // The atlas lookup uses the localized and edition-resolved path, the same one that is tried as
    // a file below.
    const SAtlasImage* frame = engine.atlases.Find(path);
    if (frame) {
        if (CTextureResource* atlas = AcquireDrawable(engine, frame->texturePath)) {
            texture = atlas;
            textureRegistered = true;
            atlasFrame = frame;
            fromAtlas = true;
            TakeSize(frame->width, frame->height);
            uvRect = {frame->u1, frame->v1, frame->u2, frame->v2};
            dirty = true;
            return;
        }
        // An atlas whose texture is no image shows the placeholder, as a missing picture does.
    }

    atlasFrame = nullptr;
    fromAtlas = false;
    uvRect = {0, 0, 1, 1};
    // A frame whose atlas failed to load does not fall back to a file of the same path; it goes
    // straight to the placeholder.
    texture = frame ? nullptr : AcquireDrawable(engine, path);
    textureRegistered = texture != nullptr;
    if (!texture) texture = engine.textures->PlaceholderResource(); // not counted
    TakeSize(float(texture->width), float(texture->height));
    dirty = true;
}

void CGraphicsObject::SetTextureResource(CTextureResource* resource)
{
    ReleaseTexture();
    if (!resource) return;
    // The caller keeps its own count. Without an engine the count is raised directly on the
    // resource.
    if (HasEngine()) GetEngine().resources->AddRef(resource);
    else resource->refs += 1;
    texture = resource;
    textureRegistered = true;
    atlasFrame = nullptr;
    fromAtlas = false;
    uvRect = {0, 0, 1, 1};
    TakeSize(float(resource->width), float(resource->height));
    dirty = true;
}

void CGraphicsObject::SetUVRect(const std::array<float, 4>& rect)
{
    uvRect = rect;
    dirty = true;
}

// Works from the full frame or texture, not from the current uvRect or size, so repeated calls
// with changing fractions do not compound.
void CGraphicsObject::ShowPart(float fx, float fy, bool flipV)
{
    if (atlasFrame) {
        uvRect = {atlasFrame->u1, atlasFrame->v1, atlasFrame->u1 + (atlasFrame->u2 - atlasFrame->u1) * fx,
                  atlasFrame->v1 + (atlasFrame->v2 - atlasFrame->v1) * fy};
        TakeSize(atlasFrame->width * fx, atlasFrame->height * fy);
    } else {
        const float w = texture && texture->width > 0 ? float(texture->width) : 1.0f;
        const float h = texture && texture->height > 0 ? float(texture->height) : 1.0f;
        // The half-texel inset keeps filtering from reaching past the shown part. For a texture
        // 100 wide and fx 0.5, u runs from 0.005 to 0.495 and the object becomes 50 wide.
        uvRect[0] = 0.5f / w;
        uvRect[2] = fx - 0.5f / w;
        if (flipV) {
            // Takes the part from the far end of v instead: with h 100 and fy 0.25, v runs from
            // 0.755 to 0.995.
            uvRect[1] = 1.0f - fy + 0.5f / h;
            uvRect[3] = 1.0f - 0.5f / h;
        } else {
            uvRect[1] = 0.5f / h;
            uvRect[3] = fy - 0.5f / h;
        }
        TakeSize(w * fx, h * fy);
    }
    dirty = true;
}

std::array<float, 4> CGraphicsObject::GetTextureRect() const
{
    if (atlasFrame && texture) {
        const float w = float(texture->width);
        const float h = float(texture->height);
        return {atlasFrame->u1 * w, atlasFrame->v1 * h, atlasFrame->u2 * w, atlasFrame->v2 * h};
    }
    if (!texture) return {0, 0, 0, 0};
    return {0, 0, float(texture->width), float(texture->height)};
}

void CGraphicsObject::RebuildIfDirty()
{
    if (!dirty) return;
    dirty = false;
    const Matrix2D m = DrawingMatrix(GetWorldTransform());
    const float flipY = HasEngine() ? GetEngine().render.FlipY() : 0.0f;
    const float w = size.x;
    const float h = size.y;
    // Corners in the order the sprite indices 0,1,2 / 3,2,1 expect: top-left, top-right,
    // bottom-left, bottom-right.
    const Vector corners[4] = {m.Apply({0, 0, 0}), m.Apply({w, 0, 0}), m.Apply({0, h, 0}), m.Apply({w, h, 0})};
    const float us[4] = {uvRect[0], uvRect[2], uvRect[0], uvRect[2]};
    const float vs[4] = {uvRect[1], uvRect[1], uvRect[3], uvRect[3]};
    for (int i = 0; i < 4; ++i) {
        SVertex& vertex = mesh.vertices[size_t(i)];
        vertex.x = corners[i].x;
        // The scene's y is mirrored about flipY here, at the last step, so the matrix and the
        // corners stay in scene coordinates.
        vertex.y = flipY - corners[i].y;
        vertex.z = 0.0f;
        vertex.color = color.argb;
        vertex.u = us[i];
        vertex.v = vs[i];
    }
}

int CGraphicsObject::Update()
{
    CBaseObject::Update();
    return 0;
}

int CGraphicsObject::Draw()
{
    // Returning here also skips the base class's Draw. The dirty flag stays set, so changes made
    // while hidden are built when the object shows again.
    if (!visible || color.A() == 0) return 0;
    RebuildIfDirty();
    if (HasEngine()) {
        CRender& render = GetEngine().render;
        render.SetBlendMode(blendMode);
        render.SetTextureWrap(wrapAddressing);
        render.DrawMesh(texture ? texture->info.texture : nullptr, mesh);
    }
    CBaseObject::Draw();
    return 0;
}

void CGraphicsObject::LoadAttributes(const pugi::xml_node& element)
{
    // SetTexture overwrites size with the picture's own, so a size set earlier is saved and put
    // back. It counts only when both sides are non-zero.
    const Vector requestedSize = size;
    // No texture is the empty path: the placeholder, as for any picture that is not there.
    SetTexture(Attr::String(element, "texture"));
    if (requestedSize.x != 0.0f && requestedSize.y != 0.0f) SetSize(requestedSize);
    tile = Attr::Bool(element, "tile");
    additive = Attr::Bool(element, "additive");
}

} // namespace Xal
