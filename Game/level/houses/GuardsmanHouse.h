#pragma once

#include "Engine/scene/ObjectRef.h"
#include "Game/level/houses/BaseHouseObject.h"

namespace velkar {

class CGuardsmanObject;
class CWorker;

// The guardsman's tower: valdors storm it (order kind 10); afterwards it is taken and
// disabled. Until then its guardsman raids the level's houses now and then: he walks to a
// built house, kicks it and the house drops one level.
class CGuardsmanHouseObject : public CBaseHouseObject {
public:
    // The raid interval is drawn once per tower within these bounds, seconds.
    static constexpr float kRaidIntervalBase = 20.0f;
    static constexpr float kRaidIntervalSpread = 10.0f;
    // Where the guardsman waits between raids, out of sight.
    static constexpr float kOffScreenX = 5000.0f;
    // A raid needs a route of at least this many points from the tower.
    static constexpr size_t kShortestRaidRoute = 3;
    // The level whose towers wait for the barracks and explain themselves.
    static constexpr int kBarracksLevel = 35;
    static constexpr int kFirstTowerHint = 36;
    static constexpr int kOtherTowerHint = 37;
    static constexpr const char* kFirstTowerName = "Tower1";

    CGuardsmanHouseObject();
    int GetOrderKind() const override { return taken ? kNoOrder : kValdorTower; }
    void LoadExtra(const pugi::xml_node& element) override;
    void Take() override;
    int Update() override;

    // The raid clock: runs while the level plays, the tower is enabled and no order is on it.
    bool RaidClockRuns() const;
    // The clock reached the interval: the guardsman sets off if a house qualifies.
    void TryRaid();
    // The first house the guardsman may raid now, or none.
    CBaseHouseObject* ChooseRaidTarget() const;
    // The kick on the house has ended: it loses a level and is no longer under attack.
    static void EndRaid(CBasePathObject& house);
    // The guardsman is out on a raid: walking to the house or kicking it.
    bool GuardsmanRaids() const;
    // A valdor beat the guardsman: he goes back out of sight, the house keeps its level and is
    // no longer under attack.
    void FoilRaid();

    float RaidInterval() const { return raidInterval; }
    float RaidTimer() const { return raidTimer; }
    CWorker* Guardsman() const { return guardsman.Get(); }
    // What the player clicks to send a valdor against the raiding guardsman.
    CGuardsmanObject* GuardsmanTarget() const { return guardsmanTarget.Get(); }

private:
    bool GuardsmanAway() const;
    bool MayRaidThisLevel() const;
    void AskForHint() const;

    float raidInterval = kRaidIntervalBase;
    float raidTimer = 0.0f;
    // One of the level's workers, child of "sortable", and what the player clicks on him: a
    // script may remove either.
    Xal::CObjectRef<CWorker> guardsman;
    Xal::CObjectRef<CGuardsmanObject> guardsmanTarget;
    Xal::CObjectRef<CBaseHouseObject> raided;     // the house of the raid in progress
};

} // namespace velkar
