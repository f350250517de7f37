/*
 * Draws a river as a textured vertex grid that is deformed for each drawing, with an optional
 * looping light animation. LoadAttributes reads the element and hands its values to Setup, which
 * builds the grid and the light. Update advances phase, and Draw shapes the grid from it. The
 * picture child is never shown itself: it supplies the mesh's texture, size, transform and blend
 * mode.
 */
#include "Game/level/decor/RiverDecor.h"

#include "Engine/core/Engine.h"
#include "Engine/core/Log.h"
#include "Engine/core/XmlAttributes.h"
#include "Engine/render/Render.h"
#include "Engine/render/TextureResource.h"
#include "Engine/scene/AnimatedObject.h"
#include "Engine/scene/GraphicsObject.h"
#include "Engine/scene/Transform.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>

namespace velkar {

namespace {

// The grid reaches this far past the picture on every side, so that its wobbling edges
// never uncover what lies under the water.
constexpr float kMargin = 2.0f;
// Phase gained per unit of frameDelta. The period is about 2.17, so the waves repeat after about
// 3.1 of those units.
constexpr float kPhasePace = 0.7f;
// The wave pattern repeats when 2.89 x phase has gone once around.
constexpr float kPhasePeriod = 6.2831853f / 2.89f;
constexpr int kCausticsFrames = 32;
// Over 32 frames this makes a loop of 2.88 seconds.
constexpr float kCausticsSeconds = 0.09f;
// The caustics' pattern: 3000 units of texture across every 1024 units of water.
constexpr float kCausticsRepeat = 3000.0f / 1024.0f;

} // namespace

CRiverDecor::CRiverDecor(std::string objectName) : CBaseObject(std::move(objectName))
{
    auto view = std::make_unique<Xal::CGraphicsObject>("ObjectRiver");
    picture = view.get();
    // Kept hidden, or the base class would draw the flat picture over the moving mesh.
    picture->SetVisible(false);
    AddChild(std::move(view));
}

void CRiverDecor::OnChildRemoved(Xal::CBaseObject* child)
{
    if (child == picture) picture = nullptr;
    if (child == caustics) caustics = nullptr;
}

void CRiverDecor::LoadAttributes(const pugi::xml_node& element)
{
    int columns = kDefaultGrid, rows = kDefaultGrid;
    // gridY is read only beside gridX; an element with gridY alone gets the default for both
    // sides.
    if (Xal::Attr::Has(element, "gridX")) {
        columns = Xal::Attr::Int(element, "gridX");
        rows = Xal::Attr::Int(element, "gridY");
    }
    // The mere presence of hideCaustics turns the light off, whatever its value, while hide_bg is
    // read as a boolean.
    Setup(Xal::Attr::String(element, "texture"), columns, rows, Xal::Attr::Bool(element, "hide_bg"),
          !Xal::Attr::Has(element, "hideCaustics"), Xal::Attr::Int(element, "causticsAlpha", 100));
}

void CRiverDecor::Setup(const std::string& texture, int columns, int rows, bool hideBackground, bool withCaustics,
                        int causticsAlpha)
{
    if (!picture) return;
    // The result only decides whether a message is logged; the texture is set either way.
    const bool found = Xal::HasEngine() && (Xal::GetEngine().atlases.Find(texture) ||
                                             (Xal::GetEngine().files && Xal::GetEngine().files->FileExists(texture)));
    if (!found) Xal::Info("River decor %s: no texture \"%s\"; the placeholder is drawn", GetId().c_str(), texture.c_str());
    picture->SetTexture(texture);
    // Read after SetTexture, because the grid has to fit the texture just set. A picture 200 wide
    // gives a grid 204 wide that starts at -2.
    const Xal::Vector size = picture->GetSize();
    const float width = size.x + 2 * kMargin;
    const float height = size.y + 2 * kMargin;
    // False means that the requested counts were limited, not that there is no grid; Columns and
    // Rows tell what was built.
    if (!grid.Build(-kMargin, -kMargin, width, height, columns, rows, picture->GetUVRect()))
        Xal::Info("River decor %s: a grid of %d x %d vertices is held to %d x %d (%d to %d a side)", GetId().c_str(), columns,
             rows, grid.Columns(), grid.Rows(), CRiverGrid::kMinSide, CRiverGrid::kMaxSide);
    // The top byte is alpha: at 0 Draw skips the mesh and only the light remains, while opaque
    // white leaves the texture's colours unchanged.
    vertexColor = hideBackground ? 0x00FFFFFFu : 0xFFFFFFFFu;

    // A repeated Setup replaces the light instead of adding a second one. The pointer is cleared
    // here because the next line may return without making a new light.
    if (caustics) caustics->Destroy();
    caustics = nullptr;
    if (!withCaustics) return;
    auto light = std::make_unique<Xal::CAnimatedObject>("Caustics");
    caustics = light.get();
    AddChild(std::move(light));
    caustics->Init(kCausticsSheet, kCausticsFrames, kCausticsSeconds, "forwardLoop", 0);
    caustics->PreloadFrames();
    // Centred on the decor, as the grid is.
    if (Xal::CGraphicsObject* frame = caustics->FrameView()) {
        const Xal::Vector frameSize = frame->GetSize();
        // The divisions below need a frame with a real size; without one the light keeps its
        // default scale and coordinates.
        if (frameSize.x > 0 && frameSize.y > 0) {
            // The light covers the water only, with the same pattern size on any river.
            caustics->SetScale({width / frameSize.x, height / frameSize.y, 1.0f});
            // For a grid 1024 wide and a frame 512 wide, the scale is 2 and the texture repeats
            // 3000 / 512, about 5.86 times. A grid twice as wide doubles both, so the pattern
            // keeps its size.
            const std::array<float, 4> repeat{0.0f, 0.0f, kCausticsRepeat * width / frameSize.x,
                                              kCausticsRepeat * height / frameSize.y};
            caustics->SetUVOverride(repeat);
            frame->SetUVRect(repeat);
            // Coordinates above 1 repeat the texture only with wrapping on.
            frame->SetWrapAddressing(true);
        }
    }
    // Clamped before the cast, which would otherwise turn 300 into 44.
    caustics->SetColor(Xal::Color(uint8_t(std::clamp(causticsAlpha, 0, 255)), 255, 255, 255));
    caustics->Play();
}

int CRiverDecor::Update()
{
    CBaseObject::Update();
    const float delta = Xal::HasEngine() ? float(Xal::GetEngine().frameDelta) : 0.0f;
    // Wrapping at the period keeps phase small, so float precision holds over a long level, and
    // the jump back to the start falls where the pattern repeats.
    phase = std::fmod(phase + delta * kPhasePace, kPhasePeriod);
    return 0;
}

int CRiverDecor::Draw()
{
    if (!visible) return 0;
    if (picture && (vertexColor >> 24) != 0 && Xal::HasEngine()) {
        Xal::CRender& render = Xal::GetEngine().render;
        grid.Deform(phase, Xal::DrawingMatrix(picture->GetWorldTransform()), render.FlipY(), vertexColor);
        Xal::CTextureResource* texture = picture->GetTextureResource();
        render.SetBlendMode(picture->GetBlendMode());
        render.SetTextureWrap(false);
        render.DrawMesh(texture ? texture->info.texture : nullptr, grid.Mesh());
    }
    // The children come after the mesh, so the light lies on top of the water.
    CBaseObject::Draw();
    return 0;
}

} // namespace velkar
