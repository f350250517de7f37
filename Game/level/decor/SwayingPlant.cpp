/*
 * Makes bushes and trees sway by shifting the upper edge of their picture along a sine. The
 * plant's Update advances its phase and hands the resulting offset to its child picture, whose
 * Draw adds it to the two upper corners just before the normal drawing. The type read at load,
 * together with the level's climate, picks the image file. The child is made in the constructor,
 * and the plant does without it once it is removed.
 */
#include "Game/level/decor/SwayingPlant.h"

#include "Engine/core/Engine.h"
#include "Engine/core/Log.h"
#include "Engine/core/Random.h"
#include "Engine/core/XmlAttributes.h"
#include "Engine/render/Atlas.h"
#include "Game/level/scene/SceneVelkar.h"

#include <cmath>
#include <memory>

namespace velkar {

namespace {

// Plants are drawn at two thirds of their pictures' size.
constexpr float kPlantScale = 0.66f;
constexpr CSwayingPlant::SKind kBush{"bush", "bush_type", 2.0f, 1.2f};
constexpr CSwayingPlant::SKind kTree{"tree", "tree_type", 1.5f, 2.0f};

// Looks in the atlases first, then among loose files; without an engine no picture counts as
// existing.
bool PictureExists(const std::string& path)
{
    if (!Xal::HasEngine()) return false;
    Xal::CEngine& engine = Xal::GetEngine();
    return engine.atlases.Find(path) || (engine.files && engine.files->FileExists(path));
}

bool WinterLevel()
{
    // With no current scene the plant gets its summer picture.
    const CSceneVelkar* scene = CSceneVelkar::Current();
    return scene && scene->GetClimate() == "winter";
}

} // namespace

int CSwayingPicture::Draw()
{
    // The quad is rebuilt only when the picture moved; the lean goes on top of that.
    if (dirty) {
        RebuildIfDirty();
        // The corners are noted before any lean is added. Each frame then starts from these
        // values, so the lean cannot pile up.
        restLeft = mesh.vertices[0].x;
        restRight = mesh.vertices[1].x;
    }
    mesh.vertices[0].x = restLeft + topOffset;
    mesh.vertices[1].x = restRight + topOffset;
    return CGraphicsObject::Draw();
}

CSwayingPlant::CSwayingPlant(std::string objectName, const SKind& plantKind)
    : CBaseObject(std::move(objectName)), kind(plantKind)
{
    auto view = std::make_unique<CSwayingPicture>("ObjectBush");
    // The plain pointer is taken before the move, which leaves view empty.
    picture = view.get();
    AddChild(std::move(view));
    SetScale({kPlantScale, kPlantScale, 1.0f});
    // Starts on a whole number from 0 to 9. A start of 7 is past one turn, so the first Update
    // wraps it to about 0.72 plus that frame's step.
    phase = float(Xal::CRandom().RandI(0, Xal::CRandom::kMax + 1) % 10);
}

void CSwayingPlant::OnChildRemoved(Xal::CBaseObject* child)
{
    // Update and SetType test this pointer, so a removed picture is not touched again.
    if (child == picture) picture = nullptr;
}

std::string CSwayingPlant::PicturePath(const char* folder, int type, bool winter)
{
    // Type 3 in folder "bush" gives "images/elements/decor/bush/3/winter.png" in winter and
    // ".../3/base.png" otherwise.
    return std::string("images/elements/decor/") + folder + "/" + std::to_string(type) + (winter ? "/winter.png" : "/base.png");
}

void CSwayingPlant::LoadAttributes(const pugi::xml_node& element)
{
    // The screen loader has just set the scale from "sx" and "sy"; plants keep their own.
    SetScale({kPlantScale, kPlantScale, 1.0f});
    SetType(Xal::Attr::Int(element, kind.typeAttribute));
}

void CSwayingPlant::SetType(int type)
{
    if (!picture) return;
    std::string path = PicturePath(kind.folder, type, WinterLevel());
    if (WinterLevel() && !PictureExists(path)) {
        Xal::Info("%s decor: %s type %d has no winter picture; its summer one stands in", kind.folder, kind.folder, type);
        path = PicturePath(kind.folder, type, false);
    }
    // Tests the path finally chosen, so it also covers a winter plant whose summer picture is
    // missing too.
    if (!PictureExists(path)) Xal::Info("%s decor: no %s type %d (%s); a placeholder stands there", kind.folder, kind.folder, type, path.c_str());
    picture->SetTexture(path);
}

int CSwayingPlant::Update()
{
    CBaseObject::Update();
    // Without an engine no time passes and the plant holds its lean.
    const float delta = Xal::HasEngine() ? float(Xal::GetEngine().frameDelta) : 0.0f;
    // Kept within one turn so that a long level never loses the sine's precision.
    phase = std::fmod(phase + delta * kind.speed, 6.2831853f);
    // A bush at speed 2 sways through a full turn in about 3.1 seconds, a tree at 1.5 in about
    // 4.2.
    if (picture) picture->SetTopOffset(kind.amplitude * std::sin(phase));
    return 0;
}

CBushDecor::CBushDecor(std::string objectName) : CSwayingPlant(std::move(objectName), kBush) {}

CTreeDecor::CTreeDecor(std::string objectName) : CSwayingPlant(std::move(objectName), kTree) {}

} // namespace velkar
