/*
 * Implements the things workers collect. Simple pick-ups show one picture and fade it out when
 * taken, while the pumpkin circles through its idle, carry and grow clips, each clip's end
 * starting the next step. Fish pass a click on only when a rod is in the inventory.
 */
#include "Game/level/objects/Resources.h"

#include "Engine/core/Engine.h"
#include "Engine/scene/Clip.h"
#include "Engine/scene/GraphicsObject.h"
#include "Engine/video/VideoObject.h"
#include "Game/level/common/LevelTrophies.h"
#include "Game/level/objects/ClipArt.h"
#include "Game/level/objects/DescriptionManager.h"
#include "Game/level/objects/LevelEconomy.h"

namespace velkar {

namespace {

constexpr float kHideSeconds = 0.5f;
constexpr float kFixedWorkSeconds = 4.0f;
constexpr float kFastGrowth = 10.0f;

} // namespace

std::string CResourceObject::TextureFile() const
{
    std::string file = texture;
    // 9 is the length of "{climate}"; only its first occurrence is replaced, and a path without it
    // stays as it is.
    if (const size_t at = file.find("{climate}"); at != std::string::npos) file.replace(at, 9, climate);
    return file;
}

void CResourceObject::LoadExtra(const pugi::xml_node&)
{
    image = AddImage("Image", TextureFile());
    image->SetScaleF(artScale, artScale, 1.0f);
    // The art size follows the drawn scale: a picture 100 wide at 0.66 counts as 66.
    SetArtSize(image->GetSize().x * artScale, image->GetSize().y * artScale);
    SetClickable(true);
}

void CResourceObject::Take()
{
    CBasePathObject::Take();
    if (Xal::HasEngine())
        Track(Xal::GetEngine().tweens.FadeTo(this, 0.0f, kHideSeconds, 0.0f, [this](void*) { SetVisible(false); }));
}

void CGoldObject::GiveRewards()
{
    CResourceObject::GiveRewards();
    int amount = 0;
    // Gold may be spread over several entries: 5 and 3 are counted as 8, and other kinds are
    // skipped.
    for (const SResourceCount& entry : GetGive())
        if (entry.kind == kGold) amount += entry.count;
    CountGoldCollected(amount, taxer);
}

void CPumpkinObject::LoadExtra(const pugi::xml_node&)
{
    idle = AddClip(*this, kArt, "Idle");
    carry = AddClip(*this, kArt, "Carry");
    grow = AddClip(*this, kArt, "Grow");
    carry->SetAnimType(Xal::ForwardOnce);
    grow->SetAnimType(Xal::ForwardOnce);
    // These two callbacks drive the cycle: the end of the carry clip starts the growth, and the
    // end of the growth brings the idle pumpkin back.
    carry->SetOnStop([this] { Show(grow); });
    grow->SetOnStop([this] { Regrown(); });
    // The work lasts as long as the carry clip, so both end together; an empty clip falls back to
    // 4 seconds.
    workDuration = carry->GetDuration() > 0.0f ? carry->GetDuration() : kFixedWorkSeconds;
    Show(idle);
    SetArtSize(70.0f, 60.0f);
    SetClickable(true);
}

bool CPumpkinObject::IsGrowing() const { return grow && grow->IsVisible(); }

bool CPumpkinObject::HurryGrowth()
{
    if (!IsGrowing()) return false;
    grow->SetSpeed(kFastGrowth);
    return true;
}

void CPumpkinObject::Show(Xal::CClip* clip)
{
    // Exactly one clip is visible, and that visibility is the pumpkin's state: IsGrowing and Take
    // read it.
    for (Xal::CClip* each : {idle, carry, grow}) each->SetVisible(each == clip);
    if (clip == grow) grow->SetSpeed(Economy().WasPendantUsed() ? kFastGrowth : 1.0f);
    // An empty clip never ends by itself: move on at once.
    if (clip->GetDuration() <= 0.0f && clip != idle) {
        if (clip == carry) Show(grow);
        else Regrown();
        return;
    }
    clip->Play(true);
}

void CPumpkinObject::BeginTake()
{
    CBasePathObject::BeginTake();
    Show(carry);
}

void CPumpkinObject::Take()
{
    CBasePathObject::Take();
    PlaySound("game_carry_pumpkin");
    // A carried-away job takes the pumpkin without starting it first: pull it off the vine now,
    // so that a new one grows (a started pull is already on its way to the growth).
    if (idle->IsVisible()) Show(carry);
}

void CPumpkinObject::Regrown()
{
    // Undoes a hurried growth, then clears the taken state so that the pumpkin can be ordered
    // again.
    grow->SetSpeed(1.0f);
    Show(idle);
    taken = false;
    beingTaken = false;
    SetDisabled(false);
    SetClickable(true);
}

void CPumpkinObject::PlayHitSound()
{
    if (!hitSound.empty()) CBasePathObject::PlayHitSound();
    else PlaySound("game_tear_grass");
}

void CFishObject::LoadExtra(const pugi::xml_node&)
{
    workDuration = kFixedWorkSeconds;
    auto* video = new Xal::CVideoObject("Video");
    video->SetHotSpot(4);
    video->SetAnchor(4);
    AddChild(video);
    if (Xal::HasEngine()) video->Open(kVideo, true, true, false, false);
    // A video without a size, as when there is no engine to open it, gets 96 by 64.
    SetArtSize(video->GetSize().x > 0 ? video->GetSize().x : 96.0f, video->GetSize().y > 0 ? video->GetSize().y : 64.0f);
    SetClickable(true);
}

void CFishObject::OnClick()
{
    if (Economy().GetInventoryCount("fishrod") >= 1) {
        CBasePathObject::OnClick();
        return;
    }
    // Shown at the fish's own description.
    if (CObjectDescriptionManager* panel = DescriptionPanel()) panel->ShowNoFishrod();
}

void CFishObject::Take()
{
    CBasePathObject::Take();
    if (Xal::HasEngine())
        Track(Xal::GetEngine().tweens.FadeTo(this, 0.0f, kHideSeconds, 0.0f, [this](void*) { SetVisible(false); }));
}

void CFishBarrelObject::LoadExtra(const pugi::xml_node& element)
{
    CResourceObject::LoadExtra(element);
    workDuration = kFixedWorkSeconds;
}

void CFishBarrelObject::Take()
{
    CResourceObject::Take();
    PlaySound("wave2_take_barrel_fish");
}

} // namespace velkar
