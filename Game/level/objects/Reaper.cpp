/*
 * Runs a round trip as a chain of callbacks. Take fades the object out at home and in at the
 * field, Update sees the timed work run out and calls Harvest, and Harvest sends a crop flying
 * home. The crop's "take_action" then calls ComeHome, which makes the object ready for the next
 * order.
 */
#include "Game/level/objects/Reaper.h"

#include "Engine/core/Engine.h"
#include "Engine/scene/GraphicsObject.h"
#include "Engine/scene/SliderObject.h"
#include "Game/level/scene/SceneVelkar.h"
#include "Game/level/objects/LevelEconomy.h"
#include "Game/level/objects/Resources.h"

#include <pugixml.hpp>

namespace velkar {

namespace {

constexpr float kAwayFade = 0.25f;
constexpr float kHomeFade = 0.3f;
constexpr float kCropSeconds = 0.5f;
constexpr float kBarAbove = 15.0f;
constexpr int kCropLayersAbove = 5;
const Xal::Vector kCropCurve{20.0f, -50.0f, 0.0f};

} // namespace

std::string CReaperObject::GetTypeName() const
{
    // A negative type means none was chosen and leaves the plain name; type 1 appends "_1".
    return reaperType < 0 ? typeName : typeName + "_" + std::to_string(reaperType);
}

float CReaperObject::GetWorkDuration() const
{
    float seconds = 10.0f;
    if (Xal::HasEngine()) Xal::GetEngine().config.GetFloat("building_production_time", seconds);
    return seconds;
}

void CReaperObject::SetReaperType(int type)
{
    // Values other than 1 become 0. The type is part of GetTypeName, so the requirements are
    // refreshed only after it is stored.
    reaperType = type == 1 ? 1 : 0;
    UpdateRequirements();
}

void CReaperObject::LoadExtra(const pugi::xml_node&)
{
    home = GetPosition();
    if (!fieldSet) field = home; // the init script may have chosen the field already
    AddImage("Shadow", kShadowArt)->SetPositionF(0.0f, 20.0f, 0.0f);
    stand = AddImage("Stand", kStandArt);
    work = AddImage("Work", kWorkArt);
    work->SetVisible(false);
    SetArtSize(stand->GetSize().x, stand->GetSize().y);
    SetClickable(true);
}

void CReaperObject::MoveVia(const Xal::Vector& to, float fade, std::function<void()> then)
{
    // Tweens need the engine; without it the move and its follow-up happen at once, inside this
    // call.
    if (!Xal::HasEngine()) {
        SetPosition(to);
        if (then) then();
        return;
    }
    // The position changes only at zero opacity, so the jump is never seen. The fade time counts
    // twice: 0.25 gives half a second in all.
    Track(Xal::GetEngine().tweens.FadeTo(this, 0.0f, fade, 0.0f, [this, to, fade, then](void*) {
        SetPosition(to);
        Track(Xal::GetEngine().tweens.FadeTo(this, 255.0f, fade, 0.0f, [then](void*) {
            if (then) then();
        }));
    }));
}

void CReaperObject::Take()
{
    PlaySound("game_reaper_trade");
    CBasePathObject::Take();
    SetDisabled(true);
    MoveVia(field, kAwayFade, [this] { ArriveAtField(); });
}

void CReaperObject::ArriveAtField()
{
    stand->SetVisible(false);
    work->SetVisible(true);
    if (Economy().VoicesOn()) PlaySound("voice_trader_1");
    working = true;
    if (progressBar) progressBar->SetPositionF(0.0f, -kBarAbove, 0.0f);
    StartWork(GetWorkDuration());
}

int CReaperObject::Update()
{
    const int result = CBasePathObject::Update();
    // Harvest clears the working flag first, so one job yields one crop.
    if (working && GetWorkRemaining() <= 0.0f) Harvest();
    if (product && cropInFlight) {
        // A quadratic curve from field to home: halfway, at t = 0.5, the field and home weigh 0.25
        // each and the control point 0.5.
        const float t = cropFlight, u = 1.0f - t;
        const Xal::Vector control{home.x + kCropCurve.x, home.y + kCropCurve.y, 0.0f};
        product->SetPosition({u * u * field.x + 2 * u * t * control.x + t * t * home.x,
                              u * u * field.y + 2 * u * t * control.y + t * t * home.y, 0.0f});
        // Tested after the position is set, so the crop is placed exactly at home before the
        // flight ends.
        cropInFlight = t < 1.0f;
    }
    return result;
}

void CReaperObject::Harvest()
{
    working = false;
    if (Economy().VoicesOn()) PlaySound("voice_trader_2");
    stand->SetVisible(true);
    work->SetVisible(false);
    std::unique_ptr<CResourceObject> crop;
    if (reaperType == 1) crop = std::make_unique<CCottonObject>();
    else crop = std::make_unique<CFlaxObject>();
    crop->SetResourceId(reaperType == 1 ? "game_resource_cotton" : "game_resource_flax");
    crop->SetEconomy(&Economy());
    crop->SupplyGiveList(give);
    // The crop is loaded from an element built in memory, so it goes through the same Load call as
    // an object described in XML.
    pugi::xml_document document;
    pugi::xml_node element = document.append_child("object");
    element.append_attribute("id") = reaperType == 1 ? "Cotton" : "Flax";
    element.append_attribute("point") = point;
    element.append_attribute("x") = field.x;
    element.append_attribute("y") = field.y;
    crop->Load(element);
    crop->SetLayer(GetLayer() + kCropLayersAbove);
    crop->SetNamedAction("take_action", [this] { ComeHome(); });
    product = crop.get();
    if (CSceneVelkar* scene = CSceneVelkar::Current()) scene->AddRoadObject(*product);
    if (GetParent()) GetParent()->AddChild(crop.release());
    else return;
    if (!Xal::HasEngine()) return;
    product->SetColor(Xal::Color(0, 255, 255, 255));
    product->Track(Xal::GetEngine().tweens.FadeTo(product, 255.0f, kCropSeconds, 0.0f));
    // The crop flies home along a curve through a point above and beside home.
    cropFlight = 0.0f;
    // Update reads cropFlight while the tween moves it, so it must be back at 0 before the flag is
    // raised.
    cropInFlight = true;
    Track(Xal::GetEngine().tweens.FloatTo(&cropFlight, 1.0f, kCropSeconds, 0.0f));
}

void CReaperObject::ComeHome()
{
    MoveVia(home, kHomeFade, [this] {
        SetDisabled(false);
        SetClickable(true);
        // Take and the work leave these flags set; both must be cleared before another order can
        // run.
        taken = false;
        beingTaken = false;
        PlaySound("game_reaper_return");
    });
}

} // namespace velkar
