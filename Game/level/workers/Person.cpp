/*
 * Moves a person along a list of road points and decides which way it faces. GoToPoint asks the
 * roads for a path and hands it to SetRoute, which starts the first segment through NextWaypoint;
 * after that Update feeds frame time to Advance, which calls NextWaypoint when a segment is used
 * up. Time left over at a point is carried into the next segment, so short segments do not cost
 * whole frames. StartLift interrupts the walk, and FinishLift takes it up again from the
 * destination point towards the same target.
 */
#include "Game/level/workers/Person.h"

#include "Engine/core/Engine.h"
#include "Game/level/roads/LevelRoads.h"
#include "Game/level/workers/WorkerWorld.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace velkar {

CPerson::CPerson(std::string name, CLevelRoads* roads) : CBaseObject(std::move(name)), roads(roads)
{
    if (Xal::HasEngine()) Xal::GetEngine().config.GetInt("person_angles", directions);
    if (directions <= 0) directions = 8;
}

CPerson::~CPerson() = default;

IWorkerWorld& CPerson::World() const
{
    if (world) return *world;
    if (!ownWorld) ownWorld = std::make_unique<IWorkerWorld>();
    return *ownWorld;
}

void CPerson::SetMoveState(int value)
{
    if (value == moveState) return;
    moveState = value;
    OnMoveStateChanged();
}

void CPerson::PlaceOnRoute(const Xal::Vector& position)
{
    SetPosition(position);
    SetLayer(int(position.y));
}

int CPerson::Update()
{
    const int result = CBaseObject::Update();
    if (moveState == Walking) Advance(Xal::FrameTime());
    else if (moveState == RidingLift && lift.destination >= 0) {
        // Capped so that the last frame lands exactly at the end of the ride. With a rise of 93.5,
        // half of the 0.7 seconds makes y 46.75 smaller, which is up on the screen.
        lift.time = std::min(lift.time + Xal::FrameTime(), kLiftTime);
        PlaceOnRoute(lift.from + Xal::Vector{0.0f, -lift.rise * lift.time / kLiftTime, 0.0f});
        if (lift.time >= kLiftTime) FinishLift(lift.destination);
    }
    return result;
}

void CPerson::Resume()
{
    paused = false;
    SetMoveState(Walking);
}

void CPerson::StartLift(CBasePathObject* elevator, int destination, bool up)
{
    Pause();
    if (elevator && World().RequestLift(*elevator, *this, up, destination)) return;
    lift = {GetPosition(), up ? kLiftHeight : -kLiftHeight, 0.0f, destination};
    SetMoveState(RidingLift);
}

void CPerson::FinishLift(int destination)
{
    lift.destination = -1;
    // Read before Resume, whose state change runs overridable hooks that may give the person
    // another route.
    const int target = targetPoint;
    Resume();
    currentPoint = destination;
    if (roads && roads->graph.IsPoint(destination)) PlaceOnRoute(roads->graph.Point(destination).position);
    if (target >= 0) GoToPoint(target);
}

void CPerson::SetRoute(std::vector<int> indices)
{
    route = std::move(indices);
    if (route.size() < 2) {
        SetMoveState(Walking);
        Arrive();
        return;
    }
    targetPoint = route.back();
    routePos = -1;
    leftover = 0.0f;
    // Must come before NextWaypoint, which can arrive at once; setting it afterwards would
    // overwrite Arrived with Walking.
    SetMoveState(Walking);
    NextWaypoint();
}

void CPerson::GoToPoint(int p)
{
    std::vector<int> found = roads ? roads->FindPath(currentPoint, p) : std::vector<int>{};
    if (found.empty()) found = {p, p};
    SetRoute(std::move(found));
}

void CPerson::NextWaypoint()
{
    // A new route's first segment starts where the person stands (beside its last job's
    // object, say), not on the route's first point.
    bool fromOwnPosition = routePos < 0;
    // A chain of segments shorter than the time left over is walked through in one call.
    for (;;) {
        ++routePos;
        const bool onRoute = routePos >= 0 && size_t(routePos) < route.size();
        if (onRoute) {
            const int point = route[size_t(routePos)];
            // Leaving an elevator point along the road, not into the lift, does not call the
            // lift again: the person already stands there (just carried, or re-ordered).
            const bool leavesLift = fromOwnPosition && roads && roads->IsElevatorPoint(point) &&
                                    !(route.size() > 1 && roads->IsElevatorPoint(route[1]));
            if (roads && roads->graph.IsPoint(point) && !leavesLift) {
                const std::string& script = roads->graph.Point(point).stepScript;
                if (!script.empty() && Xal::HasEngine()) Xal::GetEngine().scripts.RunScript(this, script);
            }
            currentPoint = point;
        }
        const auto positionOf = [this](int point) {
            return roads && roads->graph.IsPoint(point) ? roads->graph.Point(point).position : GetPosition();
        };
        if (size_t(routePos + 1) >= route.size()) {
            // Leftover time may have carried the person through the last segments at once:
            // it stands on the point it reached.
            if (onRoute && route.size() >= 2) PlaceOnRoute(positionOf(currentPoint));
            Arrive();
            return;
        }
        segment.start = onRoute && !fromOwnPosition ? positionOf(currentPoint) : GetPosition();
        fromOwnPosition = false;
        segment.direction = positionOf(route[size_t(routePos + 1)]) - segment.start;
        const float length = std::hypot(segment.direction.x, segment.direction.y);
        segment.duration = speed > 0.0f ? length / speed : 0.0f;
        if (length > 0.0f) SetDirection(DirectionIndex(segment.direction, directions));
        // Empty segments are skipped in longer routes. A two-point route such as {p, p} keeps its
        // one, so its arrival comes from a later Advance instead of inside the call that set the
        // route.
        if (length == 0.0f && route.size() >= 3) continue;
        // With 0.5 seconds left over and 100 units at speed 250, the segment takes 0.4 seconds and
        // is passed whole, leaving 0.1 for the one after.
        if (segment.duration < leftover) {
            leftover -= segment.duration;
            continue;
        }
        segment.time = leftover;
        leftover = 0.0f;
        return;
    }
}

void CPerson::Advance(float dt)
{
    // Before the first route routePos + 1 is -1, which turns into a huge size_t, so this test
    // covers that case as well as a finished route.
    if (size_t(routePos + 1) >= route.size()) return;
    segment.time += dt;
    const float duration = segment.duration * WalkTimeFactor();
    float f = duration > 0.0f ? segment.time / duration : 1.0f;
    if (f > 1.0f) {
        f = 1.0f;
        leftover = segment.time - duration;
    }
    PlaceOnRoute(segment.start + segment.direction * f);
    if (f >= 1.0f) {
        NextWaypoint();
        OnWaypoint();
    }
}

// Measures the angle clockwise from up, with y growing downwards, and rounds to the nearest of
// count sectors. For eight, (1, 0) gives acos(-1) = 180, less 90 is 90, and 90 / 45 + 0.5 floors
// to 2. An angle of 350 rounds to 8, which wraps to 0.
int CPerson::DirectionIndex(const Xal::Vector& direction, int count)
{
    const float length = std::hypot(direction.x, direction.y);
    if (length <= 0.0f || count <= 0) return 0;
    const float x = direction.x / length;
    const float y = direction.y / length;
    float angle = float(std::acos(std::clamp(-x, -1.0f, 1.0f)) * 180.0 / std::numbers::pi);
    if (y > 0.0f) angle = 360.0f - angle;
    angle -= 90.0f;
    if (angle < 0.0f) angle += 360.0f;
    int index = int(std::floor(angle / (360.0f / float(count)) + 0.5f));
    if (index == count) index = 0;
    return index;
}

float CPerson::WalkTimeFactor() const
{
    return speedAffected ? World().WalkTimeFactor() : 1.0f;
}

} // namespace velkar
