/*
 * Implements the obstacles that workers clear, each with its own art and its own way of vanishing.
 * LoadExtra sets the work time and then calls the virtual BuildArt, which may replace that time.
 * When the job ends, each Take override first runs its base class, which marks the object taken
 * and for most kinds credits the goal, and then starts its own effect. The tweens go through
 * Track, which ties them to the object, and their callbacks hide the art at the end.
 */
#include "Game/level/objects/Obstacles.h"

#include "Engine/core/Engine.h"
#include "Engine/core/XmlAttributes.h"
#include "Engine/scene/Clip.h"
#include "Engine/scene/GraphicsObject.h"
#include "Engine/scene/ParticleObject.h"
#include "Game/level/objects/ClipArt.h"
#include "Game/level/objects/DescriptionManager.h"
#include "Game/level/objects/LevelEconomy.h"

#include <pugixml.hpp>

namespace velkar {

namespace {

constexpr const char* kObstacleArt = "images/elements/obstacles/";

// Fades an object out over seconds (kept with owner), then hides it.
void FadeOut(CBasePathObject& owner, Xal::CBaseObject& target, float seconds, std::function<void()> then = {})
{
    // Without an engine nothing fades: the target stays visible and then is not called.
    if (!Xal::HasEngine()) return;
    Xal::CBaseObject* object = &target;
    owner.Track(Xal::GetEngine().tweens.FadeTo(object, 0.0f, seconds, 0.0f, [object, then](void*) {
        object->SetVisible(false);
        if (then) then();
    }));
}

} // namespace

// In a level where the matching booster is in effect the name gains "_booster", so whatever is
// looked up by type name changes with it.
std::string CObstacleObject::GetTypeName() const
{
    if (info.booster && Economy().IsBoosterInEffect(info.booster)) return typeName + "_booster";
    return typeName;
}

// A hit sound set on the object itself wins over the default of its kind.
void CObstacleObject::PlayHitSound()
{
    if (!hitSound.empty()) CBasePathObject::PlayHitSound();
    else PlaySound(info.hitSound);
}

void CObstacleObject::LoadExtra(const pugi::xml_node& element)
{
    // Must come before BuildArt, since clip obstacles replace this time with the length of their
    // carry clip.
    workDuration = info.workSeconds;
    // Each counted obstacle is added once at load and credited once in Take, which keeps the two
    // totals comparable.
    if (info.countsForGoal) Economy().AddObstacle();
    SetClickable(info.order != kNoOrder);
    BuildArt(element);
}

void CObstacleObject::Take()
{
    CBasePathObject::Take();
    if (info.countsForGoal) Economy().CreditCleanRoad();
}

std::string CClipObstacleObject::ArtFile() const { return std::string("animations/") + artName + "_" + climate + ".xml"; }

void CClipObstacleObject::BuildArt(const pugi::xml_node&)
{
    const std::string file = ArtFile();
    idle = AddClip(*this, file, "Idle");
    carry = AddClip(*this, file, "Carry");
    idle->Play(true);
    carry->SetVisible(false);
    carry->SetAnimType(Xal::ForwardOnce);
    // The job lasts as long as the carry clip, so both end together; an empty clip has length 0
    // and gets the fallback time.
    workDuration = carry->GetDuration() > 0.0f ? carry->GetDuration() : kFallbackWorkSeconds;
    SetArtSize(90.0f, 70.0f);
}

void CClipObstacleObject::BeginTake()
{
    CObstacleObject::BeginTake();
    // With no carry clip to play, the idle one stays visible during the work.
    if (!carry || carry->GetDuration() <= 0.0f) return;
    idle->SetVisible(false);
    carry->SetVisible(true);
    carry->Play(true);
}

void CClipObstacleObject::Take()
{
    CObstacleObject::Take();
    FadeOut(*this, *this, 0.3f);
}

void CShrinkingObstacleObject::BuildArt(const pugi::xml_node&)
{
    const Xal::CGraphicsObject* image = AddImage("Image", texture);
    SetArtSize(image->GetSize().x, image->GetSize().y);
}

// Three tweens run in turn: to 80 % of the scale in 0.2 s, to nothing in 0.15 s, then a fade of
// 0.15 s before hiding. Each is started by the callback of the one before.
void CShrinkingObstacleObject::Take()
{
    CObstacleObject::Take();
    if (!Xal::HasEngine()) return;
    Xal::CTweenManager& tweens = Xal::GetEngine().tweens;
    const Xal::Vector scale = GetScale();
    Track(tweens.ScaleTo(this, scale.x * 0.8f, scale.y * 0.8f, 0.2f, 0.0f, [this](void*) {
        Track(Xal::GetEngine().tweens.ScaleTo(this, 0.0f, 0.0f, 0.15f, 0.0f, [this](void*) {
            Track(Xal::GetEngine().tweens.FadeTo(this, 0.0f, 0.15f, 0.0f, [this](void*) { SetVisible(false); }));
        }));
    }));
}

void CBreakdownObject::BuildArt(const pugi::xml_node&)
{
    const Xal::CGraphicsObject* image = AddImage("Image", std::string(kObstacleArt) + "breakdown/base.png");
    SetArtSize(image->GetSize().x, image->GetSize().y);
}

// The base Take calls OnDepleted when the stock runs out, which sets depleted. Otherwise the
// object is opened again for the next order, and beingTaken must be cleared or DispatchEvent would
// go on ignoring the mouse.
void CBreakdownObject::Take()
{
    CBasePathObject::Take(); // no goal credit
    if (depleted) return;
    taken = false;
    beingTaken = false;
    SetDisabled(false);
    SetClickable(true);
}

void CBreakdownObject::OnDepleted()
{
    depleted = true;
    taken = true;
    SetClickable(false);
    FadeOut(*this, *this, 0.3f);
}

std::string CGrassObject::GetTypeName() const { return typeName + "_" + std::to_string(grassType); }

std::string CGrassObject::ArtFile() const
{
    switch (grassType) {
    case 1: return "animations/weed.xml";
    case 2: return "animations/thorn_" + climate + ".xml";
    default: return "animations/grass.xml";
    }
}

// The grass type must be known first, because both the type name and the clip file depend on it.
// Values outside 0 to 2 fall back to 0.
void CGrassObject::LoadExtra(const pugi::xml_node& element)
{
    grassType = Xal::Attr::Int(element, "grass_type");
    if (grassType < 0 || grassType > 2) grassType = 0;
    if (grassType == 2) info.hitSound = "wave2_remove_thorn";
    UpdateRequirements(); // the type name changed with the grass type
    CClipObstacleObject::LoadExtra(element);
}

void CPitObject::BuildArt(const pugi::xml_node& element)
{
    std::string pitType = Xal::Attr::String(element, "pit_type");
    if (pitType.empty()) pitType.push_back('1'); // not = "1": GCC 12 warns wrongly in Release
    AddImage("Sand", std::string(kObstacleArt) + "sand.png");
    pit = AddImage("Pit", std::string(kObstacleArt) + "pit_" + pitType + ".png");
    // A pit type without a picture of its own falls back to the first one, so the size below comes
    // from a loaded image.
    if (!pit->GetTextureResource()) pit->SetTexture(std::string(kObstacleArt) + "pit_1.png");
    SetArtSize(pit->GetSize().x, pit->GetSize().y);
}

void CPitObject::Take()
{
    CObstacleObject::Take();
    if (pit) FadeOut(*this, *pit, 0.2f);
}

void CSwampObject::BuildArt(const pugi::xml_node&)
{
    const std::string folder = std::string(kObstacleArt) + "swamp_" + climate + "/";
    const Xal::CGraphicsObject* base = AddImage("Base", folder + "base.png");
    boards = AddImage("Boards", folder + "boards.png");
    boards->SetVisible(false);
    leaves = new Xal::CParticleObject("Leaves");
    AddChild(leaves);
    if (Xal::HasEngine()) leaves->Init(kLeaves, false, 0.0f);
    SetArtSize(base->GetSize().x, base->GetSize().y);
}

void CSwampObject::Take()
{
    CObstacleObject::Take();
    // The base Take has just disabled the object, so this must follow it.
    SetDisabled(false); // the boards stay drawn
    boards->SetVisible(true);
    if (!Xal::HasEngine()) return;
    leaves->Shoot(kLeafCount);
    Xal::Color color = boards->GetColor();
    // Alpha starts at 0 with the colour kept, so the boards fade in from nothing; without an
    // engine they simply appear.
    boards->SetColor(Xal::Color(0, color.R(), color.G(), color.B()));
    Track(Xal::GetEngine().tweens.FadeTo(boards, 255.0f, 0.2f, 0.0f));
}

void CFenceObject::BuildArt(const pugi::xml_node&)
{
    const std::string folder = std::string(kObstacleArt) + "fence/";
    closedArt = AddImage("Fence", folder + "fence.png");
    openArt = AddImage("Door", folder + "anim.png");
    openArt->SetVisible(false);
    SetArtSize(closedArt->GetSize().x, closedArt->GetSize().y);
    // The fence opens through this named action, whichever part of the level runs it.
    SetNamedAction("open_door", [this] { OpenDoor(); });
}

void CFenceObject::OpenDoor()
{
    // Opening again would replay the sound, so only the first call has an effect.
    if (open) return;
    open = true;
    closedArt->SetVisible(false);
    openArt->SetVisible(true);
    PlaySound("game_open_fence");
    SetDisabled(true);
}

// Takes the next free row and moves row on, so lines added later do not overwrite it; with no
// panel or no row left it stays as it was.
void CFenceObject::AddDescriptionLines(int& row)
{
    if (CObjectDescriptionManager* panel = DescriptionPanel(); panel && row < CObjectDescriptionManager::kRowCount)
        panel->SetRowCaption(row++, CObjectDescriptionManager::kFreeText, GetTypeName() + "_info");
}

} // namespace velkar
