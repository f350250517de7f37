// The worker's job state machine: what entering each job does, and how walking, working
// and animation jobs end and lead to the next.
#include "Engine/actions/BaseAction.h"
#include "Engine/core/Log.h"
#include "Engine/scene/AnimatedObject.h"
#include "Game/level/objects/BasePathObject.h"
#include "Game/level/common/LevelParts.h"
#include "Game/level/roads/LevelRoads.h"
#include "Game/level/common/LevelTrophies.h"
#include "Game/level/workers/Worker.h"
#include "Game/level/workers/WorkerWorld.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>

namespace velkar {

namespace {

// A job whose timer is set always ends on a later update, even with no work time.
constexpr float kShortestWork = 1e-6f;
// Where the ordinary workers wait next to a main house of level 5, by type.
constexpr float kBesideMainHouse[4][2] = {{0, 0}, {-20, -20}, {35, 30}, {20, -20}};
constexpr int kFullMainHouseLevel = 5;

bool IsOneOf(int job, std::initializer_list<int> jobs)
{
    for (int j : jobs)
        if (j == job) return true;
    return false;
}

} // namespace

// Watches the object's life signal because the worker holds it by plain pointer and it may be
// deleted mid-job. The rewards flag is settled now, while the object is still there to ask.
void CWorker::SetTarget(CBasePathObject* object)
{
    ForgetTarget();
    if (object) {
        target = object;
        targetAlive = object->LifeSignal().Watch();
    }
    carriesRewards = object && World().HasGiveList(*object);
    if (object && workerType == kThief) DropOtherThievesTargets();
}

CBasePathObject* CWorker::Target() const
{
    // The flag is tested before the pointer is followed, as a deleted object cannot be asked
    // whether it is destroyed.
    return target && targetAlive && *targetAlive && !target->IsDestroyed() ? target : nullptr;
}

void CWorker::ForgetTarget()
{
    target = nullptr;
    targetAlive.reset();
}

void CWorker::OnTargetLost()
{
    ForgetTarget();
    // What a vanished object would have given cannot be handed out any more.
    carriesRewards = false;
    const bool errand = IsOneOf(job, {WalkToPickUp, PickUp, WalkToObstacle, WalkToPerson, BreakObstacle, WalkToBuild,
                                      GuardsmanWalk, GuardsmanKick, WalkToGrass, ClearGrass, Build, WalkToBreakdown,
                                      ValdorWalkToTower, ValdorFightTower, ClearBreakdown, WalkToReaper, WalkToFish,
                                      Fish, FishingEnd, WalkToTransport, ValdorWalkToGuardsman, ValdorFightGuardsman});
    if (!errand) return;
    Xal::Info("The object of worker type %d's job is gone; the worker walks home", workerType);
    workTimer = 0.0f;
    World().RemoveOrder(*this);
    // The job is changed before the walk starts: OnWalkStart picks the animation and the active
    // flag from it, and WalkTo can arrive at once, in which case OnArrival acts on the new job.
    // The same order holds wherever a job here ends in a walk.
    SetJob(ReturnHome);
    WalkTo(OwnHomePoint());
}

// Applies a job's entry effect but starts no walk; callers follow it with WalkTo where one is
// needed. Jobs that set workTimer end in OnWorkDone, PickUp and FishingEnd end in OnAnimationDone,
// and walking jobs end in OnArrival.
void CWorker::SetJob(int value)
{
    job = value;
    const auto work = [this](float seconds) { workTimer = std::max(seconds, kShortestWork); };
    const auto duration = [this] { return Target() ? World().WorkDuration(*Target()) : 0.0f; };
    const auto beginTake = [this] {
        if (Target()) Target()->BeginTake();
    };
    switch (job) {
    case Free:
    case ReturnHome: active = true; break;
    case Hidden:
        active = true;
        SetVisible(false);
        break;
    case Locked:
        active = false;
        SetVisible(false);
        break;
    case PickUp:
        SetAnimation(kAnimTake, direction);
        TakeTarget();
        break;
    case BreakObstacle:
        SetAnimation(kAnimWork, direction);
        work(duration());
        beginTake();
        break;
    case GuardsmanKick: {
        // A house with 4 seconds of work time is kicked for 10. The target is given the same
        // stretched time as the worker's own timer.
        const float kick = duration() * kKickFactor;
        beginTake();
        work(kick);
        if (Target()) Target()->StartWork(kick);
        break;
    }
    case ClearGrass:
        SetAnimation(kAnimCarry, direction);
        beginTake();
        work(duration());
        break;
    case Build:
        SetAnimation(kAnimRepair, direction);
        beginTake();
        work(duration());
        break;
    case ValdorFightTower:
        SetAnimation(kAnimWork, direction);
        work(kTowerFightTime);
        // A target that is not a ValdorTarget is treated as a guarded tower: the fight is heard
        // and the guard is turned to face the valdor. Without a target there is the sound but no
        // guard to turn.
        if (!Target() || Target()->GetCategory() != CBasePathObject::ValdorTarget) {
            World().PlaySound("wave2_valdor_war_with_guardsman");
            if (Target()) World().FaceTowerGuardTo(*Target(), *this);
        }
        break;
    case ClearBreakdown:
        SetAnimation(kAnimCarry, direction);
        work(duration());
        break;
    case WalkToReaper:
        active = false;
        SetAnimation(kAnimRunWithBag, direction);
        break;
    case Fish:
        FaceTarget();
        SetAnimation(kAnimFishing, direction);
        beginTake();
        work(duration());
        break;
    case FishingEnd:
        SetAnimation(kAnimFishingEnd, direction);
        TakeTarget();
        CountFishCaught();
        break;
    case Injured: SetAnimation(kAnimInjure, direction); break;
    case Transport: SetAnimation(kAnimRunWithBag, direction); break;
    case ValdorFightGuardsman:
        SetAnimation(kAnimWork, direction);
        beginTake();
        work(duration());
        break;
    case Jump: SetAnimation(kAnimJump, direction); break;
    default:
        // Setting out on an errand closes the worker to further orders until a job such as
        // ReturnHome or Free opens it again.
        if (IsOneOf(job, {WalkToPickUp, WalkToObstacle, WalkToPerson, WalkToBuild, GuardsmanWalk, WalkToGrass,
                          WalkToBreakdown, ValdorWalkToTower, WalkToFish, WalkToTransport, ValdorWalkToGuardsman}))
            active = false;
        break;
    }
}

void CWorker::OnMoveStateChanged()
{
    if (moveState == Walking) OnWalkStart();
    else if (moveState == Arrived) OnArrival();
}

void CWorker::OnWalkStart()
{
    active = job == ReturnHome;
    SetVisible(true);
    if (!onBoat) SetAnimation(IsOneOf(job, {CarryHome, WalkToReaper, Transport}) ? kAnimRunWithBag : kAnimRun, direction);
    // The tower itself calls out when its guardsman sets off on a raid.
    const bool towerSpoke = workerType == kGuardsman && job == GuardsmanWalk;
    if ((workerType == kThief || workerType == kGuardsman) && !towerSpoke && World().IsVoiceOn() &&
        !TypeInfo().voices.empty())
        World().PlaySound(TypeInfo().voices[size_t(std::rand()) % TypeInfo().voices.size()]);
}

// The move state is checked because this also runs after the last point, when OnArrival may
// already have begun the fight. If the route leads to point 7 and the tower now reports 9, a new
// route to 9 starts from the current point.
void CWorker::OnWaypoint()
{
    // A valdor keeps finding its way to a tower that may have moved its guardsman.
    if (job == ValdorWalkToTower && moveState == Walking && Target() &&
        Target()->GetCategory() != CBasePathObject::ValdorTarget && Target()->GetPoint() != targetPoint)
        WalkTo(Target()->GetPoint());
}

void CWorker::OnArrival()
{
    // Comes before the switch, so that an animation chosen by the next job replaces idle.
    if (!onBoat) SetAnimation(kAnimIdle, direction);
    switch (job) {
    case WalkToPickUp:
        World().PlaySound("game_resource_pickup");
        // Taxers and thieves take the object at once and turn back; others go through PickUp and
        // its animation before they carry it.
        if (workerType == kTaxer) {
            SetJob(CarryHome);
            TakeTarget();
            WalkTo(OwnHomePoint());
        } else if (workerType == kThief) {
            SetJob(CarryHome);
            World().PlaySound("voice_thief_1");
            DropOtherThievesTargets();
            TakeTarget();
            WalkTo(OwnHomePoint());
        } else {
            SetJob(PickUp);
        }
        break;
    case CarryHome:
    case ReturnHome: ArriveHome(); break;
    case WalkToObstacle: SetJob(BreakObstacle); break;
    case WalkToBuild: SetJob(Build); break;
    case GuardsmanWalk: SetJob(GuardsmanKick); break;
    case WalkToGrass: SetJob(ClearGrass); break;
    case WalkToBreakdown: SetJob(ClearBreakdown); break;
    case ValdorWalkToTower: SetJob(ValdorFightTower); break;
    case ValdorWalkToGuardsman: SetJob(ValdorFightGuardsman); break;
    case WalkToPerson:
    case WalkToReaper:
    case Transport:
        SetJob(ReturnHome);
        TakeTarget();
        WalkTo(MainHousePoint());
        break;
    case WalkToFish:
        World().PlaySound(workerType == kHeroine ? "wave3_loop_fishing_0" : "wave3_loop_fishing_1");
        SetJob(Fish);
        break;
    case WalkToTransport: {
        const int destination = World().OrderDestination(*this);
        SetJob(Transport);
        if (Target()) Target()->BeginTake();
        if (destination < 0) Xal::Info("A transport order names no destination; the object is delivered where it is");
        // Without a destination the walk goes to the point the worker is on, so the Transport job
        // still arrives and takes the object there.
        WalkTo(destination < 0 ? currentPoint : destination);
        break;
    }
    case Celebrating:
        World().OnCelebrated();
        break;
    default: break;
    }
}

void CWorker::OnWorkDone()
{
    switch (job) {
    case BreakObstacle:
        // Entering PickUp takes the target itself, so TakeTarget is called here for the unrewarded
        // case alone.
        if (carriesRewards) {
            SetJob(PickUp);
            break;
        }
        TakeTarget();
        SetJob(ReturnHome);
        WalkTo(MainHousePoint());
        break;
    case GuardsmanKick:
        if (Target()) World().DamageHouse(*Target());
        World().PlaySound("worker_build");
        SetJob(ReturnHome);
        WalkTo(OwnHomePoint());
        break;
    case ClearGrass:
        SetJob(ReturnHome);
        TakeTarget();
        WalkTo(MainHousePoint());
        break;
    case Build:
        World().PlaySound("worker_build");
        SetJob(ReturnHome);
        TakeTarget();
        WalkTo(workerType == kDwarf ? OwnHomePoint() : MainHousePoint());
        break;
    case ValdorFightTower:
        SetJob(ReturnHome);
        // A ValdorTarget is taken after the fight; a tower is left standing untaken.
        if (Target() && Target()->GetCategory() == CBasePathObject::ValdorTarget) TakeTarget();
        WalkTo(OwnHomePoint());
        break;
    case ClearBreakdown:
        // With rewards the worker carries a bag and stays busy until it is home; without them it
        // can take an order on the way.
        SetJob(carriesRewards ? CarryHome : ReturnHome);
        TakeTarget();
        WalkTo(MainHousePoint());
        break;
    case Fish:
        World().PlaySound(workerType == kHeroine ? "wave3_fishing_end_0" : "wave3_fishing_end_1");
        SetJob(FishingEnd);
        break;
    case ValdorFightGuardsman:
        TakeTarget();
        SetJob(ReturnHome);
        WalkTo(OwnHomePoint());
        break;
    default: break;
    }
}

void CWorker::OnAnimationDone()
{
    SetJob(CarryHome);
    WalkTo(MainHousePoint());
}

void CWorker::ArriveHome()
{
    SetJob(Free);
    SetVisible(false);
    IWorkerWorld& world = World();
    world.OnWorkerHome(*this);
    // Rewards are handed out before the target and carriesRewards are cleared below, as they need
    // both. A thief's haul gives no rewards here.
    if (Target() && workerType != kThief) {
        if (carriesRewards) Target()->GiveRewards();
        if (workerType == kTaxer) LevelParts().profile->ProgressTrophy("trophy_37", 1);
    }
    ForgetTarget();
    carriesRewards = false;
    world.RemoveOrder(*this);
    // The type picks the row of the offset table, so types up to kAramis each need one. Type 2
    // stands 35 to the right of and 30 below the spot where it arrived; its next route starts from
    // there, as NextWaypoint begins where the person stands.
    if (workerType <= kAramis && world.MainHouseLevel() >= kFullMainHouseLevel) {
        SetVisible(true);
        const float* offset = kBesideMainHouse[workerType];
        PlaceOnRoute(GetPosition() + Xal::Vector{offset[0], offset[1], 0.0f});
    }
}

void CWorker::CancelJob(bool refund)
{
    if (refund) {
        World().RemoveOrder(*this);
        // The refund is worked out from the target, so this must come before ForgetTarget. Without
        // refund the order stays until ArriveHome removes it.
        if (Target()) World().RefundCost(*Target());
    }
    ForgetTarget();
    carriesRewards = false;
    workTimer = 0.0f;
    SetJob(ReturnHome);
    WalkTo(OwnHomePoint());
}

void CWorker::TakeTarget()
{
    if (Target()) Target()->Take();
}

void CWorker::WalkTo(int point)
{
    if (roads && !roads->graph.IsPoint(point)) {
        Xal::Info("Worker type %d cannot walk to road point %d, which does not exist; it stops where it is",
                  workerType, point);
        // A one-entry route arrives at once, so the job still moves on to its next step instead of
        // stalling.
        SetRoute({currentPoint});
        return;
    }
    GoToPoint(point);
}

int CWorker::MainHousePoint() const
{
    if (const int point = World().MainHousePoint(); point >= 0) return point;
    return homePoint >= 0 ? homePoint : currentPoint;
}

int CWorker::OwnHomePoint() const
{
    if (workerType <= kAramis || homePoint < 0) return MainHousePoint();
    return homePoint;
}

bool CWorker::StopsEarly() const
{
    if (!Target() || World().IsHouse(*Target()) ||
        !IsOneOf(job, {WalkToPickUp, WalkToObstacle, WalkToBuild, GuardsmanWalk, WalkToGrass, WalkToBreakdown,
                       ValdorWalkToTower, WalkToReaper}))
        return false;
    const Xal::Vector size = Target()->GetSize();
    const Xal::Vector scale = Target()->GetScale();
    const Xal::Vector offset = GetPosition() - Target()->GetPosition();
    // Half the scaled size on each side of the centre: an object 80 wide at scale 0.5 needs the
    // worker less than 20 away in x. fabs covers mirrored objects with a negative scale.
    return std::fabs(offset.x) < size.x * std::fabs(scale.x) / 2.0f &&
           std::fabs(offset.y) < size.y * std::fabs(scale.y) / 2.0f;
}

// GuardsmanKick and ValdorFightTower also run on workTimer but are left out, so the work factor
// does not shorten them.
bool CWorker::WorkSpeedJob() const
{
    return IsOneOf(job, {BreakObstacle, ClearGrass, Build, ClearBreakdown, Fish, FishingEnd, ValdorFightGuardsman});
}

void CWorker::FaceTarget()
{
    if (!Target()) return;
    const Xal::Vector to = Target()->GetPosition() - GetPosition();
    float angle = float(std::atan2(to.y, to.x) * 180.0 / std::numbers::pi);
    if (angle < 0.0f) angle += 360.0f;
    constexpr int kByQuadrant[4] = {2, 3, 0, 1};
    // A target to the right and below, at (10, 10), lies at 45 degrees and gets index 2. The cap
    // matters when a tiny negative angle plus 360 rounds to 360, which would index past the table.
    SetDirection(kByQuadrant[std::min(3, int(angle / 90.0f))]);
}

void CWorker::FaceTowards(const Xal::Vector& point)
{
    const Xal::Vector to = point - GetPosition();
    // Standing on the point gives no direction, and DirectionIndex would turn the worker to 0.
    if (to.x == 0.0f && to.y == 0.0f) return;
    const int facing = DirectionIndex(to, directions);
    if (animation >= 0) SetAnimation(animation, facing);
    else SetDirection(facing);
}

void CWorker::DropOtherThievesTargets()
{
    if (!Target() || !parent) return;
    for (size_t i = 0; i < parent->ChildCount(); ++i) {
        auto* other = dynamic_cast<CWorker*>(parent->ChildAt(i));
        // Cancelled without refund: the other thieves forget the object and walk home, leaving it
        // to this one.
        if (other && other != this && other->workerType == kThief && other->Target() == Target()) other->CancelJob(false);
    }
}

} // namespace velkar
