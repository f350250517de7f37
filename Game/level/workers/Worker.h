#pragma once

#include "Game/level/workers/Person.h"
#include "Game/level/workers/WorkerTypes.h"

#include <memory>
#include <string>

namespace Xal {
class CAnimatedObject;
class CGraphicsObject;
class CParticleObject;
} // namespace Xal

namespace velkar {

class CBasePathObject;

// A person the player commands: a worker type (who it is, how it looks and sounds) and a
// job state machine that walks to an object, works on it for the object's work time,
// carries the rewards home and becomes free again.
class CWorker : public CPerson {
public:
    enum Job {
        Free = 0, WalkToPickUp = 1, PickUp = 2, CarryHome = 3, Hidden = 4, ReturnHome = 5, WalkToObstacle = 6,
        WalkToPerson = 7, BreakObstacle = 8, WalkToBuild = 9, GuardsmanWalk = 10, GuardsmanKick = 11,
        WalkToGrass = 12, ClearGrass = 13, Build = 14, WalkToBreakdown = 15, ValdorWalkToTower = 16,
        ValdorFightTower = 17, ClearBreakdown = 18, Celebrating = 20, WalkToReaper = 21, WalkToFish = 22, Fish = 23,
        FishingEnd = 24, Injured = 25, WalkToTransport = 26, Transport = 27, ValdorWalkToGuardsman = 30,
        ValdorFightGuardsman = 31, Locked = 32, Jump = 33,
    };
    // How long a valdor fights at a tower, seconds; a guardsman kicks this many times a
    // house's work time.
    static constexpr float kTowerFightTime = 3.0f;
    static constexpr float kKickFactor = 2.5f;
    static constexpr int kSparksPerStroke = 30;
    static constexpr const char* kSparks = "xml/effects/work_sparks.xml";
    // The sparks fly from this far left of the target's centre.
    static constexpr float kSparksLeft = 15.0f;
    static constexpr float kBoatSpeed = 35.0f;

    explicit CWorker(std::string name = "Worker", CLevelRoads* roads = nullptr);
    ~CWorker() override;

    void SetType(int type) override;
    void Pause() override;
    void Resume() override;
    void SetDirection(int index) override;
    void OnMoveStateChanged() override;
    void OnWaypoint() override;
    int Update() override;

    virtual int GetWorkerType() const { return workerType; }
    virtual void SetWorkerTypeValue(int type) { workerType = type; }
    virtual int GetHomePoint() const { return homePoint; }
    virtual void SetHomePoint(int point) { homePoint = point; }
    // Drops the job (with refund: the order is removed and its cost given back) and walks home.
    virtual void CancelJob(bool refund);
    // Shows animation id facing direction; a type without it keeps its picture.
    virtual void SetAnimation(int id, int direction);
    // Turns on the spot to face a point, keeping the current animation.
    void FaceTowards(const Xal::Vector& point);

    // Enters a job and runs its entry effect.
    void SetJob(int value);
    int GetJob() const { return job; }
    // The object of the job; also decides whether rewards go home with the worker. An
    // object deleted (or marked for deletion) during the job is none from then on, and the
    // worker drops a job it had not finished on it.
    void SetTarget(CBasePathObject* object);
    CBasePathObject* GetTarget() const { return Target(); }
    bool CarriesRewards() const { return carriesRewards; }
    bool IsActive() const { return active; }
    void SetActive(bool on) { active = on; }
    // Free for an order: active and not held.
    bool IsFree() const { return active && !paused; }
    float GetWorkTimer() const { return workTimer; }
    int GetAnimation() const { return animation; }
    const SWorkerTypeInfo& TypeInfo() const { return WorkerTypeInfo(workerType); }
    Xal::CAnimatedObject* Sprite() const { return sprite; }
    // Spark bursts shot at targets so far (a burst is kSparksPerStroke particles).
    int SparkBursts() const { return sparkBursts; }
    // The emitter the bursts come from, beside the target; none before the first burst.
    Xal::CParticleObject* Sparks() const { return sparksAlive && *sparksAlive ? sparks : nullptr; }

    // Speaks the type's line when ordered (sometimes, and only with the voice option on).
    void SayOrderVoice();
    // Scripts.
    void ResetAction(bool refund) { CancelJob(refund); }
    void StartJump();
    void EndJump();
    void StartBoat();
    void EndBoat();

    // The road point of the main house, or the worker's home without one.
    int MainHousePoint() const;
    // Where the worker lives: the dwarf, taxers and valdors their own houses, the others the main house.
    int OwnHomePoint() const;

private:
    void OnWalkStart();
    void OnArrival();
    void OnWorkDone();
    void OnAnimationDone();
    void ArriveHome();
    void StrikeTarget(bool withSparks);
    void ShootSparks();
    CBasePathObject* Target() const;
    void ForgetTarget();
    // The target vanished: an errand not finished on it ends and the worker walks home.
    void OnTargetLost();
    void OnSpriteFrame(int frame);
    void WalkTo(int point);
    void TakeTarget();
    bool StopsEarly() const;
    bool WorkSpeedJob() const;
    // Bonuses and boosters that speed up work.
    float WorkFactor() const;
    // Turns towards the target by the quadrant it lies in.
    void FaceTarget();
    void DropOtherThievesTargets();

    int workerType = kHeroine;
    int job = Free;
    CBasePathObject* target = nullptr;
    std::shared_ptr<const bool> targetAlive;
    int homePoint = -1;
    bool carriesRewards = false;
    bool active = true;
    float workTimer = 0.0f;
    int animation = -1;
    int animationBeforePause = -1;
    int animationBeforeBoat = -1;
    float speedBeforeBoat = 0.0f;
    bool onBoat = false;
    int sparkBursts = 0;
    Xal::CParticleObject* sparks = nullptr; // beside the target, owned by its parent
    std::shared_ptr<const bool> sparksAlive;
    const Xal::CBaseObject* sparksPlace = nullptr; // may still be attaching there
    std::string reportedMissing;
    Xal::CAnimatedObject* sprite = nullptr;
    Xal::CGraphicsObject* shadow = nullptr;
};

} // namespace velkar
