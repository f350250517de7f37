// The guardsman's tower and its raids on the level's houses.
#include "Game/level/houses/GuardsmanHouse.h"

#include "Engine/core/Engine.h"
#include "Engine/core/Log.h"
#include "Engine/core/XmlAttributes.h"
#include "Engine/scene/GraphicsObject.h"
#include "Game/level/common/TutorialHints.h"
#include "Game/level/scene/SceneVelkar.h"
#include "Game/level/workers/Worker.h"
#include "Game/level/houses/GuardsmanObject.h"
#include "Game/level/houses/HouseRandom.h"
#include "Game/level/houses/WorkerHouses.h"

#include <algorithm>
#include <utility>

namespace velkar {

namespace {

constexpr int kRandomTop = 32767;
constexpr const char* kVoices[] = {"voice_guardsman_1", "voice_guardsman_2"};

// Both ends are included, so a raid interval can reach either of its bounds.
int RandomUpToTop() { return std::uniform_int_distribution<int>(0, kRandomTop)(HouseRandom()); }

bool IsUnderAttack(CSceneVelkar& scene, const CBasePathObject& house)
{
    const auto& attacked = scene.HousesUnderAttack();
    return std::find(attacked.begin(), attacked.end(), &house) != attacked.end();
}

// A hidden worker may still hold an old target, so only visible ones count.
bool IsTargetOfVisibleWorker(const CSceneVelkar& scene, const CBasePathObject& house)
{
    return std::any_of(scene.Workers().begin(), scene.Workers().end(),
                       [&house](const CWorker* worker) { return worker->IsVisible() && worker->GetTarget() == &house; });
}

bool IsOrdered(const CSceneVelkar& scene, const CBasePathObject& object)
{
    return scene.IsOrdered(object);
}

} // namespace

CGuardsmanHouseObject::CGuardsmanHouseObject() : CBaseHouseObject("guardian_tower")
{
    category = GuardsmanHouse;
    productionMode = kNoProduction;
}

void CGuardsmanHouseObject::LoadExtra(const pugi::xml_node& element)
{
    CBaseHouseObject::LoadExtra(element);
    // The valdors' order needs no cost and no marker: the tower is stormed, not built.
    readyMarker->SetVisible(false);
    unreadyMarker->SetVisible(false);
    // With the top level equal to the current one there is no further level to build.
    maxLevel = level;
    // A draw of 0 gives 20 s, 32767 gives 30 s, and 16384 about 25 s.
    raidInterval = kRaidIntervalBase + kRaidIntervalSpread * float(RandomUpToTop()) / float(kRandomTop);
    CSceneVelkar* scene = CSceneVelkar::Current();
    // Without a scene the tower has no guardsman, and its raid clock stands still as well.
    if (!scene) return;
    guardsman = new CWorker("Guardsman", &scene->Roads());
    guardsman->SetType(kGuardsman);
    guardsman->SetHomePoint(point);
    guardsman->SetCurrentPoint(point);
    guardsman->PlaceOnRoute({kOffScreenX, GetPosition().y, 0.0f});
    guardsman->SetJob(CWorker::Hidden);
    auto* target = new CGuardsmanObject(*this);
    target->SetEconomy(&Economy());
    target->SetPoint(point);
    // As a child of the guardsman the click target moves along with him.
    guardsman->AddChild(target);
    guardsmanTarget = target;
    // Orderable like the level's objects, without closing any road.
    scene->AddRoadObject(*target, false);
    (scene->GetSortable() ? scene->GetSortable() : static_cast<Xal::CBaseObject*>(scene))->AddChild(guardsman);
    scene->AdoptWorker(guardsman);
}

// Goes past CBaseHouseObject::Take to the path object's version and plays the level-up itself.
void CGuardsmanHouseObject::Take()
{
    CBasePathObject::Take();
    PlayLevelUp();
}

int CGuardsmanHouseObject::Update()
{
    // While the clock may not run, raidTimer keeps its value and later goes on from there.
    if (RaidClockRuns()) {
        raidTimer += Xal::HasEngine() ? float(Xal::GetEngine().frameDelta) : 0.0f;
        if (raidTimer >= raidInterval) {
            // Reset before the attempt, whatever comes of it: when no house qualifies, the next
            // try is a full interval away.
            raidTimer = 0.0f;
            TryRaid();
        }
    }
    return CBaseHouseObject::Update();
}

bool CGuardsmanHouseObject::RaidClockRuns() const
{
    const CSceneVelkar* scene = CSceneVelkar::Current();
    return scene && !scene->IsPaused() && !IsDisabled() && !taken && !IsOrdered(*scene, *this);
}

// A guardsman who is visible but has alpha 0 counts as being home, so the tower may send him
// again.
bool CGuardsmanHouseObject::GuardsmanAway() const
{
    return guardsman && guardsman->IsVisible() && guardsman->GetOwnColor().A() != 0;
}

// Only kBarracksLevel holds raids back, until one barracks there has reached level 1.
bool CGuardsmanHouseObject::MayRaidThisLevel() const
{
    const CSceneVelkar* scene = CSceneVelkar::Current();
    if (!scene || scene->GetLevel() != kBarracksLevel) return true;
    return std::any_of(scene->Objects().begin(), scene->Objects().end(), [](const CBasePathObject* object) {
        const auto* barracks = dynamic_cast<const CBarracksHouseObject*>(object);
        return barracks && barracks->GetLevel() >= 1;
    });
}

// Takes the first match in the scene's object order, so the choice is not random. Houses that are
// ordered, under attack or the target of a visible worker are passed over, which keeps two towers
// from raiding the same house.
CBaseHouseObject* CGuardsmanHouseObject::ChooseRaidTarget() const
{
    CSceneVelkar* scene = CSceneVelkar::Current();
    if (!scene) return nullptr;
    for (CBasePathObject* object : scene->Objects()) {
        auto* house = dynamic_cast<CBaseHouseObject*>(object);
        if (!house || house->GetCategory() != House || house->IsDestroyed() || house->GetLevel() <= 0) continue;
        if (IsOrdered(*scene, *house) || IsTargetOfVisibleWorker(*scene, *house) || IsUnderAttack(*scene, *house))
            continue;
        // An empty route fails this test too, so a house without a path from the tower is never
        // chosen. A route of two points is too short, one of three is enough.
        if (scene->FindPath(point, house->GetPoint()).size() >= kShortestRaidRoute) return house;
    }
    return nullptr;
}

// Sends the guardsman off and marks the house as attacked. Whatever is set on the house here has
// to be undone by EndRaid after the kick or by FoilRaid when a valdor wins.
void CGuardsmanHouseObject::TryRaid()
{
    CSceneVelkar* scene = CSceneVelkar::Current();
    if (!scene || !guardsman || GuardsmanAway() || !MayRaidThisLevel()) return;
    CBaseHouseObject* house = ChooseRaidTarget();
    if (!house) {
        Xal::Info("Tower \"%s\": no house to raid", GetId().c_str());
        return;
    }
    Xal::Info("Tower \"%s\": the guardsman raids \"%s\"", GetId().c_str(), house->GetId().c_str());
    // The draw has 32768 possible values, half of them even, so both voices are equally likely.
    PlaySound(kVoices[RandomUpToTop() % 2]);
    const Xal::Color color = guardsman->GetOwnColor();
    // Alpha goes back to full and the tint stays; with alpha 0 GuardsmanAway would take him for
    // home during the raid.
    guardsman->SetColor(Xal::Color(255, color.R(), color.G(), color.B()));
    // The walk starts from the tower, so point and position are set before GoToPoint asks for the
    // way.
    guardsman->SetCurrentPoint(point);
    guardsman->PlaceOnRoute(GetPosition());
    guardsman->SetVisible(true);
    guardsman->SetTarget(house);
    guardsman->SetJob(CWorker::GuardsmanWalk);
    guardsman->GoToPoint(house->GetPoint());
    // FoilRaid finds the house to release through this reference.
    raided = house;
    if (CGuardsmanObject* target = guardsmanTarget.Get()) target->OnRaid(house->GetPoint());
    house->SetSpeedAffected(false);
    scene->HousesUnderAttack().push_back(house);
    if (scene->GetLevel() == kBarracksLevel) AskForHint();
}

void CGuardsmanHouseObject::AskForHint() const
{
    CSceneVelkar* scene = CSceneVelkar::Current();
    ITutorialHints* hints = scene ? scene->TutorialHints() : nullptr;
    if (!hints) return;
    ITutorialHints& tutorial = *hints;
    // One hint is enough for all towers: once either was shown, neither comes again.
    if (tutorial.WasShown(kFirstTowerHint) || tutorial.WasShown(kOtherTowerHint)) return;
    tutorial.ShowTutorial(GetId() == kFirstTowerName ? kFirstTowerHint : kOtherTowerHint);
}

// Being out is not enough: after the kick his job is a different one, and he can no longer be
// ordered against.
bool CGuardsmanHouseObject::GuardsmanRaids() const
{
    return GuardsmanAway() && (guardsman->GetJob() == CWorker::GuardsmanWalk || guardsman->GetJob() == CWorker::GuardsmanKick);
}

// Puts the guardsman back out of sight in any case, but releases the house only if the raid was
// still on. After the kick EndRaid has already done that.
void CGuardsmanHouseObject::FoilRaid()
{
    if (!guardsman) return;
    // Read first, because the job and visibility it depends on are changed just below.
    const bool raiding = GuardsmanRaids();
    guardsman->SetTarget(nullptr);
    guardsman->SetJob(CWorker::Hidden);
    guardsman->SetVisible(false);
    guardsman->SetCurrentPoint(point);
    guardsman->PlaceOnRoute({kOffScreenX, GetPosition().y, 0.0f});
    // Taken out before the reference is cleared, as the house is still needed further down.
    CBaseHouseObject* house = raided.Get();
    raided = nullptr;
    if (!raiding || !house) return; // the kick was over before the valdor won
    Xal::Info("Tower \"%s\": a valdor drove the guardsman off \"%s\"", GetId().c_str(), house->GetId().c_str());
    if (CSceneVelkar* scene = CSceneVelkar::Current()) std::erase(scene->HousesUnderAttack(), house);
    house->StartWork(0.0f);
    house->SetSpeedAffected(true);
    house->SetBeingTaken(false);
    house->SetDisabled(false);
}

// Static, so it does not touch the tower's raided reference; FoilRaid therefore checks the
// guardsman's job and not just that reference.
void CGuardsmanHouseObject::EndRaid(CBasePathObject& object)
{
    if (CSceneVelkar* scene = CSceneVelkar::Current()) std::erase(scene->HousesUnderAttack(), &object);
    object.SetSpeedAffected(true);
    object.SetBeingTaken(false);
    object.SetDisabled(false);
    // A house of level 1 drops to 0, and ChooseRaidTarget then skips it until it is built again.
    if (auto* house = dynamic_cast<CBaseHouseObject*>(&object))
        house->SetLevelInternal(house->GetLevel() - 1, false);
}

} // namespace velkar
