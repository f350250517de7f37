/*
 * Gives the walking person a body, a voice and visible work. SetType picks the type's speed,
 * pictures and stroke frames; Update then drives the sprite, the walk and the work timer, and
 * hands finished walks, timers and animations to the job state machine. The sprite's frame
 * callbacks come back through OnSpriteFrame, which checks the current job before it makes a sound
 * or strikes the target. Pause and StartBoat remember the animation they replace so that Resume
 * and EndBoat can put it back.
 */
#include "Game/level/workers/Worker.h"

#include "Engine/actions/BaseAction.h"
#include "Engine/core/Engine.h"
#include "Engine/core/Log.h"
#include "Engine/scene/AnimatedObject.h"
#include "Engine/scene/GraphicsObject.h"
#include "Engine/scene/ParticleObject.h"
#include "Game/level/objects/BasePathObject.h"
#include "Game/level/common/LevelParts.h"
#include "Game/level/workers/WorkerWorld.h"

#include <cstdlib>

namespace velkar {

namespace {
constexpr const char* kShadowPicture = "images/person/worker/shadow.png";
const Xal::Vector kShadowOffset{0.0f, 10.0f, 0.0f};
} // namespace

CWorker::CWorker(std::string name, CLevelRoads* roads) : CPerson(std::move(name), roads)
{
    shadow = new Xal::CGraphicsObject("Shadow");
    shadow->SetTexture(kShadowPicture);
    shadow->SetPosition(kShadowOffset);
    AddChild(shadow);
    sprite = new Xal::CAnimatedObject("Person");
    AddChild(sprite);
    // Comes last because it configures the sprite straight away.
    SetType(kHeroine);
}

CWorker::~CWorker()
{
    // The emitter hangs on the target's parent, not on the worker, so it would otherwise outlive
    // the worker.
    if (Xal::CParticleObject* emitter = Sparks()) emitter->Destroy();
}

void CWorker::SetType(int type)
{
    workerType = type >= 0 && type < kWorkerTypeCount ? type : kHeroine;
    if (workerType != type) Xal::Info("Worker type %d does not exist; the worker is the heroine", type);
    const SWorkerTypeInfo& info = TypeInfo();
    speed = info.speed;
    if (workerType == kThief) speed += float(std::rand() % 16);
    sprite->SetPosition(info.spriteOffset);
    for (int frame : kRepairStrokeFrames) sprite->AddFrameCallback(frame, [this, frame] { OnSpriteFrame(frame); });
    sprite->AddFrameCallback(kGrassStrokeFrame, [this] { OnSpriteFrame(kGrassStrokeFrame); });
    for (int frame : info.strokeFrames) sprite->AddFrameCallback(frame, [this, frame] { OnSpriteFrame(frame); });
    reportedMissing.clear();
    // Makes the idle request below differ from what is showing, so the new type's pictures are
    // loaded even if the old type was idle too.
    animation = -1;
    SetAnimation(kAnimIdle, direction);
}

void CWorker::SetAnimation(int id, int facing)
{
    const SWorkerTypeInfo& info = TypeInfo();
    const auto found = info.animations.find(id);
    if (found == info.animations.end()) {
        // Said once per animation, so that a type missing art does not flood the output.
        std::string key = "["; // appended, not "[" + ...: GCC 12 warns wrongly in Release
        key += std::to_string(id);
        key += ']';
        // The brackets keep ids apart: [1] is not found inside [12], as a bare 1 would be.
        if (reportedMissing.find(key) == std::string::npos) {
            reportedMissing += key;
            Xal::Info("Worker type %d (%s) has no animation %d; it keeps its current picture", workerType, info.who, id);
        }
        return;
    }
    const SFrameRecord& record = found->second;
    const bool same = id == animation && facing == direction && !sprite->IsFinished();
    animation = id;
    direction = facing;
    // An animation that is already running is left alone, so repeated requests do not throw it
    // back to its first frame; a finished or paused one starts again.
    if (same && !sprite->IsPaused()) return;
    sprite->Init(record.DirectionPath(facing), record.frameCount, record.interval, record.mode, record.firstFrame);
    sprite->Play();
}

void CWorker::SetDirection(int index)
{
    if (index == direction) return;
    if (animation < 0) {
        direction = index;
        return;
    }
    SetAnimation(animation, index);
}

float CWorker::WorkFactor() const { return World().WorkFactor(); }

void CWorker::Pause()
{
    CPerson::Pause();
    animationBeforePause = animation;
    SetAnimation(kAnimIdle, direction);
}

void CWorker::Resume()
{
    // Restored before the base call: if the person is still in Walking, no state change follows
    // and this is the picture it keeps; otherwise OnWalkStart may choose another.
    if (animationBeforePause >= 0) SetAnimation(animationBeforePause, direction);
    animationBeforePause = -1;
    CPerson::Resume();
}

int CWorker::Update()
{
    if (target && !Target()) OnTargetLost();
    const bool working = WorkSpeedJob();
    // One factor drives both the sprite and the timer, so strokes keep pace with the work. At 1.5,
    // three seconds of work take two.
    const float factor = working ? WorkFactor() : 1.0f;
    if (sprite) sprite->SetSpeed(factor);
    const int result = CPerson::Update();
    if (moveState == Walking && StopsEarly()) Arrive();
    if (workTimer > 0.0f) {
        workTimer -= Xal::FrameTime() * factor;
        if (workTimer <= 0.0f) {
            // Cleared before OnWorkDone so that a timer set by the follow-up job is not wiped.
            workTimer = 0.0f;
            OnWorkDone();
        }
    }
    // A type without the job's animation ends the job at once rather than never.
    if (job == PickUp || job == FishingEnd) {
        const int played = job == PickUp ? kAnimTake : kAnimFishingEnd;
        if (animation != played || !sprite || sprite->IsFinished()) OnAnimationDone();
    }
    return result;
}

void CWorker::OnSpriteFrame(int frame)
{
    const SWorkerTypeInfo& info = TypeInfo();
    for (const SStrokeSound& stroke : info.strokeSounds)
        if (stroke.frame == frame && (job == BreakObstacle || job == Build)) World().PlaySound(stroke.sound);
    bool repairStroke = false;
    for (int repair : kRepairStrokeFrames) repairStroke = repairStroke || repair == frame;
    // The frame callbacks are registered whatever the job is, so the job decides here whether a
    // frame is a stroke. Building throws sparks, clearing a breakdown does not.
    if (repairStroke && (job == Build || job == ClearBreakdown)) StrikeTarget(job == Build);
    else if (frame == kGrassStrokeFrame && job == ClearGrass) StrikeTarget(false);
    for (int stroke : info.strokeFrames)
        if (stroke == frame && job == BreakObstacle) StrikeTarget(true);
}

void CWorker::StrikeTarget(bool withSparks)
{
    if (!Target()) return;
    Target()->PlayHitSound();
    if (!withSparks) return;
    ++sparkBursts;
    ShootSparks();
}

void CWorker::ShootSparks()
{
    CBasePathObject* object = Target();
    Xal::CBaseObject* place = object ? object->GetParent() : nullptr;
    if (!place) return;
    // A sibling of the target just above it, so that neither hides the sparks.
    if (!Sparks() || sparksPlace != place) {
        // An emitter is kept while it lives beside the same parent; for a target elsewhere a new
        // one is made there.
        if (Sparks()) Sparks()->Destroy();
        sparksPlace = place;
        sparks = new Xal::CParticleObject("WorkSparks");
        sparksAlive = sparks->LifeSignal().Watch();
        if (Xal::HasEngine()) sparks->Init(kSparks, false, 0.0f);
        place->AddChild(sparks);
    }
    sparks->SetPosition(object->GetPosition() - Xal::Vector{kSparksLeft, 0.0f, 0.0f});
    sparks->SetLayer(object->GetLayer() + 1);
    sparks->Shoot(kSparksPerStroke);
}

void CWorker::SayOrderVoice()
{
    const std::vector<std::string>& voices = TypeInfo().voices;
    // 20 of the 50 remainders stay silent, so about three orders in five are answered.
    if (voices.empty() || std::rand() % 50 < 20 || !World().IsVoiceOn()) return;
    World().PlaySound(voices[size_t(std::rand()) % voices.size()]);
}

void CWorker::StartJump()
{
    SetJob(Jump);
    ForgetTarget();
    SetScale({0.74f, 0.74f, 1.0f});
}

void CWorker::EndJump()
{
    SetJob(Celebrating);
    SetAnimation(kAnimRun, direction);
    SetScale({0.85f, 0.85f, 1.0f});
}

void CWorker::StartBoat()
{
    // A second start would record the boat's own speed and animation as the ones to go back to.
    if (onBoat) return;
    onBoat = true;
    animationBeforeBoat = animation;
    speedBeforeBoat = speed;
    SetAnimation(kAnimBoat, direction);
    speed = kBoatSpeed;
}

void CWorker::EndBoat()
{
    if (!onBoat) return;
    onBoat = false;
    speed = speedBeforeBoat;
    if (animationBeforeBoat >= 0) SetAnimation(animationBeforeBoat, direction);
}

} // namespace velkar
