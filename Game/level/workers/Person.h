#pragma once

#include "Engine/scene/BaseObject.h"

#include <memory>
#include <vector>

namespace velkar {

class CBasePathObject;
class CLevelRoads;
class IWorkerWorld;

// Anything that walks on the roads: follows a route of road points at a constant speed,
// point to point along straight segments, and faces one of N directions.
class CPerson : public Xal::CBaseObject {
public:
    // What route following is doing; it advances only while walking.
    enum MoveState { Standing = 0, Walking = 1, Arrived = 2, WaitingForLift = 3, RidingLift = 4 };
    // Walking speed unless a worker type sets its own, units per second.
    static constexpr float kDefaultSpeed = 250.0f;
    // The route position before a route was ever given.
    static constexpr int kNotStarted = -2;

    explicit CPerson(std::string name = "Person", CLevelRoads* roads = nullptr);
    ~CPerson() override;

    virtual void SetType(int) {}
    virtual void Arrive() { SetMoveState(Arrived); }
    virtual void SetMoveState(int value);
    // Holds the person where it stands (a lift); Resume walks on.
    virtual void Pause() { paused = true; }
    virtual void Resume();
    virtual void Unused() {}
    // Sets the position; lower persons draw in front.
    virtual void PlaceOnRoute(const Xal::Vector& position);
    virtual void SetDirection(int index) { direction = index; }
    virtual void OnMoveStateChanged() {}
    // Runs after each route point is reached while walking.
    virtual void OnWaypoint() {}
    virtual void OnUnusedA(int) {}
    virtual void OnUnusedB(int) {}

    int Update() override;

    // Follows the road points given by index. Fewer than two points: walking, then at once
    // arrived.
    void SetRoute(std::vector<int> indices);
    // Walks from the current point to p; without a route, straight to it.
    void GoToPoint(int p);
    // Moves on to the next route entry (running its step script) and starts the segment
    // after it.
    void NextWaypoint();
    // Advances the current segment by dt seconds of walking time.
    void Advance(float dt);

    // Lifts: the person waits at the elevator and rides it to the destination point, then
    // walks on to its target. Without an elevator that takes the request the person rides
    // by itself.
    void StartLiftUp(CBasePathObject* elevator, int destination) { StartLift(elevator, destination, true); }
    void StartLiftDown(CBasePathObject* elevator, int destination) { StartLift(elevator, destination, false); }
    // The ride has ended: the destination becomes the current point and the route goes on.
    void FinishLift(int destination);
    bool IsPaused() const { return paused; }

    // The facing index for a direction: 0 is up, growing clockwise, out of count frames.
    static int DirectionIndex(const Xal::Vector& direction, int count);

    void SetRoads(CLevelRoads* value) { roads = value; }
    // The world of the level the person walks in, handed over by the level; without one the
    // person keeps a neutral world of its own.
    void SetWorld(IWorkerWorld* value) { world = value; }
    IWorkerWorld& World() const;
    int GetMoveState() const { return moveState; }
    int GetCurrentPoint() const { return currentPoint; }
    void SetCurrentPoint(int point) { currentPoint = point; }
    int GetTargetPoint() const { return targetPoint; }
    int GetRoutePos() const { return routePos; }
    const std::vector<int>& GetRoute() const { return route; }
    int GetDirection() const { return direction; }
    float GetSpeed() const { return speed; }
    void SetSpeed(float value) { speed = value; }
    void SetDirectionCount(int count) { directions = count; }
    bool IsSpeedAffected() const { return speedAffected; }

    // How high a lift carries a person, and how long it takes.
    static constexpr float kLiftHeight = 93.5f;
    static constexpr float kLiftTime = 0.7f;

protected:
    void StartLift(CBasePathObject* elevator, int destination, bool up);
    // The factor applied to a segment's walking time (bonuses and boosters).
    virtual float WalkTimeFactor() const;

    CLevelRoads* roads = nullptr;
    IWorkerWorld* world = nullptr;
    mutable std::unique_ptr<IWorkerWorld> ownWorld;
    std::vector<int> route;
    int routePos = kNotStarted;
    int currentPoint = -1;
    int targetPoint = -1;
    float speed = kDefaultSpeed;
    int directions = 8;
    int direction = 0;
    int moveState = Standing;
    bool speedAffected = true;
    bool paused = false;

    struct SLiftRide {
        Xal::Vector from;
        float rise = 0.0f;
        float time = 0.0f;
        int destination = -1;
    } lift;

    struct SSegment {
        Xal::Vector start;
        Xal::Vector direction;
        float duration = 0.0f;
        float time = 0.0f;
    } segment;
    float leftover = 0.0f;
};

} // namespace velkar
