/*
 * Walks a guardian along its patrol points and cancels the errands of workers caught in its vision
 * cone. Each Run starts one leg, while Update moves the figure, turns the cone to match, advances
 * any fade and then tests the workers. SetActive switches the watching on or off and drives the
 * fade. The cone picture's own rectangle, carried through its world transform, is the area that
 * gets tested.
 */
#include "Game/level/workers/Guardian.h"

#include "Engine/actions/BaseAction.h"
#include "Engine/core/Engine.h"
#include "Engine/core/Log.h"
#include "Engine/scene/AnimatedObject.h"
#include "Engine/scene/GraphicsObject.h"
#include "Engine/scene/Transform.h"
#include "Game/level/roads/GamePoint.h"
#include "Game/level/roads/LevelRoads.h"
#include "Game/level/workers/Worker.h"
#include "Game/level/workers/WorkerWorld.h"

#include <algorithm>

namespace velkar {

namespace {
// Jobs of an ordinary worker on its way to an order: the cone sends these home.
constexpr int kWatchedJobs[] = {CWorker::WalkToPickUp, CWorker::WalkToObstacle, CWorker::WalkToPerson,
                                CWorker::WalkToBuild,  CWorker::WalkToGrass,    CWorker::WalkToBreakdown,
                                CWorker::WalkToReaper, CWorker::WalkToFish,     CWorker::WalkToTransport};
constexpr int kGuardianFrames = 20;
constexpr int kStayFrames = 12;
} // namespace

CGuardian::CGuardian(std::string name, CLevelRoads* roads) : CPerson(std::move(name), roads)
{
    speed = kGuardianSpeed;
    auto* shadow = new Xal::CGraphicsObject("Shadow");
    shadow->SetTexture("images/person/worker/shadow.png");
    shadow->SetPosition({0.0f, 10.0f, 0.0f});
    AddChild(shadow);
    LoadConeArt();
    LoadMoveArt();
}

void CGuardian::LoadMoveArt()
{
    // A repeated call keeps the existing sprite and just restarts its art. The constructor calls
    // this too, and at that point C++ runs this version, not a derived class's override.
    if (!sprite) {
        sprite = new Xal::CAnimatedObject("Person");
        sprite->SetPosition({0.0f, -25.0f, 0.0f});
        AddChild(sprite);
    }
    ShowArt(false);
}

void CGuardian::LoadConeArt()
{
    if (Xal::HasEngine() && !Xal::GetEngine().atlases.Find(kConePicture) &&
        Xal::GetEngine().files->ReadFile(kConePicture, "rb").missing)
        Xal::Info("The guardian's vision cone %s is missing; the guardian sees nothing", kConePicture);
    cone = new Xal::CGraphicsObject("VisionCone");
    cone->SetTexture(kConePicture);
    cone->SetHotSpot(Xal::HS_MD);
    AddChild(cone);
}

void CGuardian::ShowArt(bool walking)
{
    const std::string folder = walking ? kMovePicture : kStayPicture;
    sprite->Init(folder + "/" + std::to_string(direction) + ".png", walking ? kGuardianFrames : kStayFrames,
                 walking ? 0.045f : 0.08f, "forwardLoop", 1);
    sprite->Play();
}

void CGuardian::SetDirection(int index)
{
    // Setting the same direction again must not restart the animation from its beginning.
    if (index == direction) return;
    direction = index;
    ShowArt(moveState == Walking);
}

void CGuardian::OnMoveStateChanged() { ShowArt(moveState == Walking); }

void CGuardian::AddPoint(GamePoint* point, int key, int extra)
{
    if (!point) {
        Xal::Info("Guardian \"%s\": a patrol point that does not exist is skipped", GetId().c_str());
        return;
    }
    // The point's id is stored, not its pointer, and is looked up in the road graph when needed.
    patrol.push_back({point->id, key, extra});
}

void CGuardian::Run()
{
    if (patrol.empty()) {
        if (!started) Xal::Info("Guardian \"%s\" has no patrol points; it stands still", GetId().c_str());
        started = true;
        return;
    }
    if (!started) {
        started = true;
        // Sorted on the first Run only, so points added later stay at the end whatever their key.
        // Points with equal keys keep the order in which they were added.
        std::stable_sort(patrol.begin(), patrol.end(),
                         [](const SPatrolPoint& a, const SPatrolPoint& b) { return a.key < b.key; });
        patrolIndex = 0;
        currentPoint = patrol[0].point;
        if (roads && roads->graph.IsPoint(currentPoint)) PlaceOnRoute(roads->graph.Point(currentPoint).position);
    }
    if (patrol.size() < 2) return;
    const int size = int(patrol.size());
    // Turns round at either end. With three points the first Run places the guardian at index 0
    // and heads for 1; later calls head for 2, 1, 0, 1 and so on.
    if (patrolIndex + step < 0 || patrolIndex + step >= size) step = -step;
    patrolIndex += step;
    GoToPoint(patrol[size_t(patrolIndex)].point);
}

void CGuardian::SetActive(bool on)
{
    // The cone vanishes and the watching stops at once, while the figure itself fades out over
    // fadeTime. A negative fading means no fade is running, so switching on again cancels one
    // halfway and restores full colour.
    active = on;
    if (cone) cone->SetVisible(on);
    if (on) {
        fading = -1.0f;
        SetColor(Xal::Color(255, 255, 255, 255));
    } else {
        fading = 0.0f;
    }
}

std::vector<Xal::Vector> CGuardian::ConePolygon() const
{
    if (!cone) return {};
    const Xal::Matrix2D m = Xal::DrawingMatrix(cone->GetWorldTransform());
    const Xal::Vector size = cone->GetSize();
    // The corners run in order around the picture's rectangle, so they form a proper outline even
    // when the cone is rotated.
    return {m.Apply({0, 0, 0}), m.Apply({size.x, 0, 0}), m.Apply({size.x, size.y, 0}), m.Apply({0, size.y, 0})};
}

int CGuardian::WatchWorkers(const std::vector<CWorker*>& workers)
{
    if (!cone) return 0;
    const std::vector<Xal::Vector> polygon = ConePolygon();
    int caught = 0;
    for (CWorker* worker : workers) {
        // Worker types above kAramis are immune to the cone.
        if (worker->GetWorkerType() > kAramis) continue;
        if (std::find(std::begin(kWatchedJobs), std::end(kWatchedJobs), worker->GetJob()) == std::end(kWatchedJobs))
            continue;
        // A worker is tested by one point, its own origin in drawing coordinates, so a figure that
        // merely overlaps the cone's edge is not caught.
        const Xal::Vector seen = Xal::DrawingMatrix(worker->GetWorldTransform()).Apply({});
        if (!Xal::PolygonContains(polygon.data(), polygon.size(), seen)) continue;
        World().PlaySound("wave2_vision_cone_touch");
        worker->CancelJob(true);
        ++caught;
    }
    return caught;
}

int CGuardian::Update()
{
    const int result = CPerson::Update();
    // The cone looks the way the guardian faces.
    if (cone && directions > 0) cone->SetRotation(float(direction) * 360.0f / float(directions));
    if (fading >= 0.0f) {
        fading = std::min(fading + Xal::FrameTime(), fadeTime);
        // Halfway through a 0.3 second fade, left is 0.5 and the first colour value becomes 127. A
        // fadeTime of zero skips the division and ends the fade in the same frame.
        const float left = fadeTime > 0.0f ? 1.0f - fading / fadeTime : 0.0f;
        SetColor(Xal::Color(uint8_t(255.0f * left), 255, 255, 255));
        if (fading >= fadeTime) fading = -1.0f;
    }
    if (active && !World().IsLevelPaused()) WatchWorkers(World().Workers());
    return result;
}

} // namespace velkar
