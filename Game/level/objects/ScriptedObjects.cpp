/*
 * Gives script-driven objects a holder for their art and the rules of each kind: which order they
 * take, how long they work and where cargo goes. Most leave the job to the base class, but the
 * clicked kind runs it whole within the click.
 */
#include "Game/level/objects/ScriptedObjects.h"

#include "Engine/core/Engine.h"
#include "Engine/core/Log.h"
#include "Engine/core/XmlAttributes.h"
#include "Engine/scene/ContainerObject.h"
#include "Engine/scene/ParticleObject.h"
#include "Game/level/scene/SceneVelkar.h"

#include <pugixml.hpp>

namespace velkar {

void CScriptedObject::LoadExtra(const pugi::xml_node&)
{
    // Added only when absent, so an existing holder and its contents are kept.
    if (!GetChild("dummy", false)) AddChild(new Xal::CContainerObject("dummy"));
    SetArtSize(60.0f, 60.0f);
    SetClickable(true);
}

void CClickedLuaObject::OnClick()
{
    // No worker is involved: unmet requirements end the click before anything starts.
    if (!CheckRequirements(nullptr, false)) return;
    BeginTake();
    Take();
    GiveRewards();
}

int CRepairedLuaObject::GetOrderKind() const
{
    static constexpr int kOrders[] = {kBuildOrRepair, kBreakAndCarry, kDwarfRepair, kValdorGuardsman};
    // SetType stores only 0 to 3, so the type can index the table directly.
    return kOrders[type];
}

void CRepairedLuaObject::SetType(int value)
{
    type = value >= 0 && value <= 3 ? value : 0;
    category = type == 3 ? ValdorTarget : Ordinary;
}

void CRepairedLuaObject::LoadExtra(const pugi::xml_node& element)
{
    CScriptedObject::LoadExtra(element);
    for (auto [effect, name] : {std::pair{&smoke, "Smoke"}, std::pair{&sparkle, "Sparkle"}}) {
        *effect = new Xal::CParticleObject(name);
        // Both effects exist even without an engine, because Take uses them unconditionally.
        AddChild(*effect);
    }
    if (!Xal::HasEngine()) return;
    smoke->Init(kSmoke, false, 0.0f);
    sparkle->Init(kSparkle, false, 0.0f);
}

void CRepairedLuaObject::Take()
{
    CScriptedObject::Take();
    smoke->Shoot(kPuffs);
    sparkle->Shoot(kPuffs);
}

void CRepairedLuaObject::BeginTake()
{
    if (type == 3) workDuration = 3.0f;
    CScriptedObject::BeginTake();
}

int CResourceLuaObject::GetOrderKind() const
{
    static constexpr int kOrders[] = {kPickUp, kReaperOrder, kTalk};
    // SetType stores any number here, so the range is checked on reading: 5 gives kPickUp.
    return type >= 0 && type <= 2 ? kOrders[type] : kPickUp;
}

void CTransportableLuaObject::LoadExtra(const pugi::xml_node& element)
{
    CScriptedObject::LoadExtra(element);
    destination = Xal::Attr::Int(element, "destination", -1);
    CSceneVelkar* scene = CSceneVelkar::Current();
    if (destination >= 0 && scene && !scene->HasRoadPoint(destination)) {
        Xal::Info("Cargo \"%s\": the destination point %d does not exist; it is delivered where it lies",
                  GetId().c_str(), destination);
        // From here on it counts as having no destination, and Save leaves the attribute out.
        destination = -1;
    }
}

void CTransportableLuaObject::Save(pugi::xml_node& element) const
{
    CScriptedObject::Save(element);
    if (destination >= 0) element.append_attribute("destination") = destination;
}

} // namespace velkar
