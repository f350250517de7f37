#pragma once

// What a worker needs from the parts of the level built around it (objects' work data, the
// order queue, houses and elevators, the player's voice switch). Each query has a neutral
// answer, so that a person walks and works outside a level; a level hands its own world to
// the persons it holds.

#include <string>
#include <vector>

namespace velkar {

class CBasePathObject;
class CPerson;
class CWorker;

class IWorkerWorld {
public:
    virtual ~IWorkerWorld() = default;

    // The object's own work time, seconds.
    virtual float WorkDuration(const CBasePathObject&) const { return 1.0f; }
    // Whether the object hands out rewards that a worker carries home.
    virtual bool HasGiveList(const CBasePathObject&) const { return false; }
    // Gives back what ordering the object cost.
    virtual void RefundCost(CBasePathObject&) {}
    // Houses are walked to their door: no early stop at the object's box.
    virtual bool IsHouse(const CBasePathObject& object) const;
    // The guardsman's kick has ended on this house.
    virtual void DamageHouse(CBasePathObject&) {}
    // A valdor storms a guardsman tower: the tower's guardsman turns to face him.
    virtual void FaceTowerGuardTo(CBasePathObject& /*tower*/, const CPerson& /*valdor*/) {}

    // The order being served is done or dropped.
    virtual void RemoveOrder(CWorker&) {}
    // Where a transported object goes; -1 when the order names no destination.
    virtual int OrderDestination(const CWorker&) const { return -1; }

    // A worker went inside its house (faces and at-home marks of the houses).
    virtual void OnWorkerHome(CWorker&) {}
    // The main house's level: at 5 the ordinary workers wait next to it.
    virtual int MainHouseLevel() const { return 0; }
    // The current player's voice option.
    virtual bool IsVoiceOn() const { return true; }

    // An elevator takes a lift request; false leaves the ride to the person itself.
    virtual bool RequestLift(CBasePathObject&, CPerson&, bool /*up*/, int /*destination*/) { return false; }

    virtual void PlaySound(const std::string& name);

    // Factor on a walking segment's time (bonuses and boosters).
    virtual float WalkTimeFactor() const { return 1.0f; }
    // Factor on the speed of work (bonuses and boosters).
    virtual float WorkFactor() const { return 1.0f; }
    // Where the main house stands; -1 when the level has none.
    virtual int MainHousePoint() const { return -1; }
    // The celebrating worker reached the end point: the win window follows.
    virtual void OnCelebrated() {}
    // Guardians watch the level's workers while the level is not paused.
    virtual bool IsLevelPaused() const { return false; }
    virtual std::vector<CWorker*> Workers() const { return {}; }
};

} // namespace velkar
