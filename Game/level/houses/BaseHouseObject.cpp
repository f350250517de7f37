// Levels, art, markers and orders of a house.
#include "Game/level/houses/BaseHouseObject.h"

#include "Engine/core/Engine.h"
#include "Engine/core/Log.h"
#include "Engine/core/XmlAttributes.h"
#include "Engine/scene/GraphicsObject.h"
#include "Engine/render/TextureManager.h"
#include "Engine/render/TextureResource.h"
#include "Engine/scene/Emmiter.h"
#include "Engine/scene/ParticleObject.h"
#include "Engine/scene/SliderObject.h"
#include "Game/level/common/LevelTrophies.h"
#include "Game/level/scene/SceneVelkar.h"
#include "Game/level/objects/DescriptionManager.h"
#include "Game/level/objects/LevelEconomy.h"

#include <algorithm>
#include <cmath>
#include <pugixml.hpp>

namespace velkar {

namespace {

constexpr float kBobSpeed = 4.0f;
constexpr float kBobHeight = 5.0f;
constexpr float kPulseScale = 0.9f;
constexpr float kPulseUp = 0.2f;
constexpr float kPulseDown = 0.1f;

// The list of living houses: the constructor adds each one and the destructor takes it out, so the
// plain pointers stay valid. Being a local static, it is built on first use, whenever the first
// house is made.
std::vector<CBaseHouseObject*>& Houses()
{
    static std::vector<CBaseHouseObject*> houses;
    return houses;
}

// Whether a picture shows the placeholder (its file is missing; the loader said which).
bool IsPlaceholder(const Xal::CGraphicsObject& image)
{
    // Without a texture manager there is no placeholder to compare with, so no picture counts as
    // one.
    if (!Xal::GetEngine().textures) return false;
    const Xal::CTextureResource* shown = image.GetTextureResource();
    const Xal::CTextureResource* placeholder = Xal::GetEngine().textures->PlaceholderResource();
    // A picture that failed to load keeps its own resource with the placeholder's texture.
    return !shown || shown == placeholder || shown->info.texture == placeholder->info.texture;
}

} // namespace

CBaseHouseObject::CBaseHouseObject(const char* folder, int maxLevel) : folder(folder), maxLevel(maxLevel)
{
    category = House;
    workDuration = kWorkSeconds;
    if (Xal::HasEngine()) Xal::GetEngine().config.GetFloat("building_production_time", productionTime);
    Houses().push_back(this);
}

CBaseHouseObject::~CBaseHouseObject()
{
    auto& houses = Houses();
    houses.erase(std::remove(houses.begin(), houses.end(), this), houses.end());
    // The fade's closing callback captures this house, so it must not fire after the house is
    // gone.
    if (Xal::HasEngine() && imageFade >= 0) Xal::GetEngine().tweens.Cancel(imageFade);
}

void CBaseHouseObject::RefreshAllMarkers()
{
    // Passing true allows the particle burst, but UpdateUpgradeMarker fires it only for houses
    // that have just become affordable.
    for (CBaseHouseObject* house : Houses()) house->UpdateUpgradeMarker(true);
}

// A typeName of "farm" at level 2 gives "farm_2", so the name changes with each upgrade.
std::string CBaseHouseObject::GetTypeName() const { return typeName + "_" + std::to_string(level); }

int CBaseHouseObject::GetOrderKind() const { return level < maxLevel ? kBuildOrRepair : kNoOrder; }

void CBaseHouseObject::OnClick()
{
    if (level >= maxLevel) return;
    CBasePathObject::OnClick();
}

bool CBaseHouseObject::CheckRequirements(ResourceList* missing, bool checkOnly)
{
    // At the top level there is nothing left to pay for, so the check passes and the missing list
    // is left as it was.
    if (level >= maxLevel) return true;
    return CBasePathObject::CheckRequirements(missing, checkOnly);
}

std::string CBaseHouseObject::LevelImage(int n) const
{
    // With climate "winter" and folder "farm", level 2 gives
    // "images/buildings/winter/farm/level_2.png".
    return "images/buildings/" + climate + "/" + folder + "/level_" + std::to_string(n) + ".png";
}

void CBaseHouseObject::LoadExtra(const pugi::xml_node& element)
{
    repairScript = Xal::Attr::String(element, "repair_script");
    // The art must exist before SetLevelInternal below, which puts the level's picture into it.
    MakeArt();
    readyMarker = AddImage("LevelUp_Ready", kReadyArt);
    unreadyMarker = AddImage("LevelUp", kUnreadyArt);
    for (Xal::CGraphicsObject* marker : {readyMarker, unreadyMarker}) {
        marker->SetScaleF(kMarkerScale, kMarkerScale, 1.0f);
        marker->SetLayer(kMarkerLayer);
        marker->SetPositionF(kMarkerX, markerBaseY, 0.0f);
        marker->SetVisible(false);
    }
    if (!figureArt.empty()) {
        figure = AddImage("Figure", figureArt);
        figure->SetVisible(false);
    }
    levelUp = new Xal::CParticleObject("LevelUpParticles");
    levelUp->SetPositionF(kMarkerX, markerBaseY, 0.0f);
    levelUp->SetLayer(kMarkerLayer + 1);
    AddChild(levelUp);
    if (Xal::HasEngine()) levelUp->Init(kLevelUpEffect, false, 0.0f);
    if (hasChimney) {
        smoke = new Xal::CParticleObject("Smoke");
        smoke->SetLayer(kMarkerLayer - 2);
        AddChild(smoke);
        if (Xal::HasEngine()) smoke->Init(kSmokeEffect, false, 0.0f);
    }
    // Loading is silent: no sound, no trophy counting and no fade. A silent change also leaves the
    // markers alone, which is why they are refreshed separately on the next line.
    SetLevelInternal(Xal::Attr::Int(element, "level"), true);
    UpdateUpgradeMarker(false);
    SetClickable(true);
}

void CBaseHouseObject::MakeArt()
{
    image = AddImage("Image", "");
    // The second picture carries the new level's art while it fades in over the old one.
    // ShowLevelArt changes the first picture at once when this one is null.
    nextImage = AddImage("NextLevelImage", "");
    nextImage->SetVisible(false);
}

void CBaseHouseObject::Save(pugi::xml_node& element) const
{
    CBasePathObject::Save(element);
    // The attribute names must match those LoadExtra reads, or a saved house would come back
    // without its level or script.
    element.append_attribute("level") = level;
    element.append_attribute("repair_script") = repairScript.c_str();
}

void CBaseHouseObject::AddDescriptionLines(int& row)
{
    CObjectDescriptionManager* panel = DescriptionPanel();
    if (!panel) return;
    using Panel = CObjectDescriptionManager;
    auto addRow = [&](int caption, const ResourceList& list) {
        // Empty lists use up no row, and rows past the panel's limit are dropped. As row is a
        // reference, the caller goes on from the next free one.
        if (list.empty() || row >= Panel::kRowCount) return;
        panel->SetRowCaption(row, caption, {});
        for (const SResourceCount& entry : list) panel->AddCell(row, false, entry.kind, entry.count, entry.name);
        ++row;
    };
    if (level < maxLevel) addRow(level == 0 ? Panel::kRepair : Panel::kUpgrade, need);
    addRow(Panel::kWillGive, give);
}

void CBaseHouseObject::SetMaxLevel(int value)
{
    if (value < 0) {
        Xal::Info("House \"%s\": maximum level %d is below 0; 0 used", GetId().c_str(), value);
        value = 0;
    }
    // Stored before the level is corrected, because SetLevelInternal clamps to it. Lowering the
    // maximum from 3 to 1 takes a level 3 house silently down to 1.
    maxLevel = value;
    if (level > maxLevel) SetLevelInternal(maxLevel, true);
    UpdateUpgradeMarker(false);
}

void CBaseHouseObject::SetLevel(int n, bool silent) { SetLevelInternal(n, silent); }

// Every level change in this code passes through here, from loading, scripts and finished upgrades
// alike. The number is clamped first, so with a maximum of 3 a request for 5 gives 3.
void CBaseHouseObject::SetLevelInternal(int n, bool silent)
{
    if (n < 0 || n > maxLevel) {
        const int kept = std::clamp(n, 0, maxLevel);
        Xal::Info("House \"%s\": level %d is outside 0..%d; level %d used", GetId().c_str(), n, maxLevel, kept);
        n = kept;
    }
    if (!silent) {
        PlaySound("game_build_complete");
        CountHouseBuilt();
        // Must run before level is overwritten, since it is given both the old and the new level.
        CountHouseLevel(level, n, maxLevel, category == MainHouse);
    }
    // A house loaded at level 0 already has that level, so the missing or still empty picture is
    // what makes its first art appear.
    const bool changed = n != level || !image || image->GetSize().x <= 0.0f;
    level = n;
    // Runs after level is set, because GetTypeName builds the name from it.
    UpdateRequirements();
    if (changed) ShowLevelArt(n, !silent);
    if (!silent) UpdateUpgradeMarker(true);
    UpdateSmoke();
}

void CBaseHouseObject::UpdateSmoke()
{
    if (!smoke) return;
    const bool on = level >= 1;
    // Level 1 leaves the smoke at the chimney's top; by default level 3 puts it at -42 - 7 * 2 =
    // -56.
    smoke->SetPositionF(chimneyTop.x, chimneyTop.y - chimneyRise * float(std::max(0, level - 1)), 0.0f);
    // An upgrade from level 1 to 2 only moves the smoke; the effect is not started again.
    if (on == smoking) return;
    smoking = on;
    if (on) smoke->Play(0.0f);
    else smoke->Stop();
}

void CBaseHouseObject::ShowLevelArt(int n, bool fade)
{
    if (!image || !Xal::HasEngine()) return;
    const std::string art = LevelImage(n);
    // A fade loads the new art into the second picture, so the old one stays visible beneath it.
    Xal::CGraphicsObject* target = fade && nextImage ? nextImage : image;
    target->SetTexture(art);
    if (IsPlaceholder(*target)) {
        Xal::Info("House \"%s\": no picture %s for level %d; the house keeps its picture", GetId().c_str(), art.c_str(),
                  n);
        // A direct change has already overwritten the picture, so the last good art is put back.
        // With none shown yet the picture is hidden, and after a failed fade only the second
        // picture is.
        if (target == image && !shownArt.empty()) image->SetTexture(shownArt);
        target->SetVisible(target == image && !shownArt.empty());
        return;
    }
    shownArt = art;
    if (target == image) {
        image->SetVisible(true);
        SetArtSize(image->GetSize().x, image->GetSize().y);
        return;
    }
    Xal::CTweenManager& tweens = Xal::GetEngine().tweens;
    // Drops the earlier fade so that its callback cannot put older art back during the new one.
    if (imageFade >= 0) tweens.Cancel(imageFade);
    nextImage->SetVisible(true);
    const Xal::Color color = nextImage->GetOwnColor();
    // Starts fully transparent but keeps the picture's own red, green and blue.
    nextImage->SetColor(Xal::Color(0, color.R(), color.G(), color.B()));
    // At the end the main picture takes over the art and the second one is hidden, ready for the
    // next fade. The path is captured by value because the local string is gone by then.
    imageFade = tweens.FadeTo(nextImage, 1.0f, kImageFadeSeconds, 0.0f, [this, art](void*) {
        imageFade = -1;
        image->SetTexture(art);
        image->SetVisible(true);
        SetArtSize(image->GetSize().x, image->GetSize().y);
        nextImage->SetVisible(false);
    });
}

void CBaseHouseObject::UpdateUpgradeMarker(bool animate)
{
    if (!readyMarker || !unreadyMarker) return;
    if (level >= maxLevel || beingTaken) {
        readyMarker->SetVisible(false);
        unreadyMarker->SetVisible(false);
        // Forgetting the state makes the next affordable check count as new, so the marker pulses
        // again.
        ready = false;
        return;
    }
    // Calls the base version directly, passing over overrides, and only asks: nothing is collected
    // in a missing list.
    const bool affordable = CBasePathObject::CheckRequirements(nullptr, true);
    // Pulses only on the step from unaffordable to affordable, not on each refresh. The marker
    // goes to scale 0.9 in 0.2 seconds and back to its usual scale in 0.1; animate decides only
    // about the particles.
    if (affordable && !ready && Xal::HasEngine()) {
        Xal::CTweenManager& tweens = Xal::GetEngine().tweens;
        Track(tweens.ScaleTo(readyMarker, kPulseScale, kPulseScale, kPulseUp, 0.0f, [this](void*) {
            Track(Xal::GetEngine().tweens.ScaleTo(readyMarker, kMarkerScale, kMarkerScale, kPulseDown, 0.0f));
        }));
        if (animate && levelUp) levelUp->Shoot(kLevelUpParticles);
    }
    ready = affordable;
    readyMarker->SetVisible(affordable);
    unreadyMarker->SetVisible(!affordable);
}

void CBaseHouseObject::BeginTake()
{
    // Progress of the running cycle is dropped when work on the house begins. The markers are used
    // below without a check, so LoadExtra must have run before.
    productionTimer = 0.0f;
    CBasePathObject::BeginTake();
    readyMarker->SetVisible(false);
    unreadyMarker->SetVisible(false);
    ready = false;
}

void CBaseHouseObject::Take()
{
    // Cleared first, because UpdateUpgradeMarker, reached through SetLevelInternal below, hides
    // both markers while it is set.
    beingTaken = false;
    productionTimer = 0.0f;
    RunScript(takeScript);
    DropFocus();
    OnDisabledChanged();
    // Tested before the level goes up; afterwards a first build could not be told from an upgrade.
    if (level == 0) OnFirstBuild();
    if (!product && !ProductType().empty()) StartWork(productionTime);
    SetLevelInternal(level + 1, false);
    // Runs after the level change, so the script finds the house at its new level.
    RunRepairScript();
    PlayLevelUp();
}

void CBaseHouseObject::OnFirstBuild()
{
    if (goalKind > 0) Economy().CreditGoal(goalKind, 1);
}

void CBaseHouseObject::RunRepairScript() { RunScript(repairScript); }

void CBaseHouseObject::PlayLevelUp()
{
    if (levelUp) levelUp->Shoot(kLevelUpParticles);
}

int CBaseHouseObject::Update()
{
    const float delta = Xal::HasEngine() ? float(Xal::GetEngine().frameDelta) : 0.0f;
    markerPhase += kBobSpeed * delta;
    // The markers bob 5 units either way around their base height.
    const float bob = markerBaseY + kBobHeight * std::sin(markerPhase);
    for (Xal::CGraphicsObject* marker : {readyMarker, unreadyMarker})
        if (marker) marker->SetPositionF(kMarkerX, bob, 0.0f);
    if (figureDelay != 0.0f) {
        const bool showing = figureDelay > 0.0f;
        // Moves the delay towards 0 from either side without crossing it. With frames of 0.2
        // seconds, 0.5 goes to 0.3, 0.1 and 0, and the figure switches once, on reaching 0.
        figureDelay = showing ? std::max(0.0f, figureDelay - delta) : std::min(0.0f, figureDelay + delta);
        if (figureDelay == 0.0f && figure) figure->SetVisible(showing);
    }
    Produce(delta);
    return CBasePathObject::Update();
}

void CBaseHouseObject::Produce(float seconds)
{
    // A finished cycle leaves the timer at or above productionTime, so it cannot finish again
    // until something resets the timer. A waiting product holds the clock as well.
    if (beingTaken || productionMode == kNoProduction || productionMode == kScriptedProduction || level == 0 ||
        product || productionTimer >= productionTime)
        return;
    // With a factor of 2, a frame of 0.5 seconds adds a whole second.
    productionTimer += seconds * ProductionFactor();
    if (productionTimer < productionTime) return;
    if (Economy().IsBoosterInEffect("bracelet")) PayStraightAway();
    else OnProductionReady();
}

bool CBaseHouseObject::FinishCycleNow()
{
    if (!IsCycleRunning()) return false;
    // Fills the timer so that Produce does not end the same cycle a second time. Unlike Produce,
    // this goes straight to OnProductionReady without asking about the bracelet.
    productionTimer = productionTime;
    workRemaining = 0.0f;
    if (progressBar) progressBar->SetVisible(false);
    OnProductionReady();
    return true;
}

void CBaseHouseObject::PlayLevelUpOverImage()
{
    Xal::CEmmiter* emitter = levelUp ? levelUp->GetEmitter() : nullptr;
    if (!emitter || !image) return PlayLevelUp();
    emitter->zoneType = Xal::ZoneRectangle;
    // The zone is given in half sizes: a picture of 120 by 80 gives 60 and 40.
    emitter->halfWidth = image->GetSize().x * 0.5f;
    emitter->halfHeight = image->GetSize().y * 0.5f;
    levelUp->Play(kLevelUpOverImageSeconds);
}

void CBaseHouseObject::PayStraightAway()
{
    ILevelEconomy& economy = Economy();
    for (const SResourceCount& entry : give) {
        economy.ShowPopup(*this, entry, entry.count);
        economy.AddResource(entry.kind, entry.count);
    }
    // No product is left on the road here, so nothing will call for a restart later; the next
    // cycle has to begin at once.
    productionTimer = 0.0f;
    StartWork(productionTime);
}

void CBaseHouseObject::OnProductionReady()
{
    const std::string type = ProductType();
    // A house without goods places nothing, and its full timer keeps it idle.
    if (!type.empty()) PlaceProduct(type);
}

void CBaseHouseObject::FinishProduct()
{
    if (!product) return;
    // The local copy keeps the object at hand even if one of the calls changes product. Rewards go
    // out before the object is taken.
    CBasePathObject* waiting = product;
    waiting->GiveRewards();
    waiting->Take();
    product = nullptr;
}

void CBaseHouseObject::RestartProduction()
{
    // Both resets are needed: Produce stands still while product is set or the timer is full.
    product = nullptr;
    productionTimer = 0.0f;
    StartWork(productionTime);
    ShowFigure(false);
}

// The sign carries the direction, and Update makes the switch half a second later. A new call
// replaces one still pending.
void CBaseHouseObject::ShowFigure(bool on) { figureDelay = on ? kProductSeconds : -kProductSeconds; }

} // namespace velkar
