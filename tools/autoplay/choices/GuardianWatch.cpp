#include "tools/autoplay/choices/GuardianWatch.h"

#include "Engine/scene/Transform.h"
#include "Game/level/roads/LevelRoads.h"
#include "Game/level/scene/SceneVelkar.h"
#include "Game/level/workers/Guardian.h"
#include "Game/level/workers/Worker.h"

#include <algorithm>
#include <cmath>

namespace autoplay {

namespace {

constexpr float kStep = 0.05f;
// The guardian's pauses and turns are not known in advance: its cone is also tried where it
// stands this much earlier and later.
constexpr float kSlack = 0.5f;
constexpr float kFallbackWorkerSpeed = 250.0f;
// How long a guardian is taken to stand at the end of its walk before it turns back.
constexpr float kAssumedStop = 1.0f;
// Farther than its cone reaches from every point of its walk (the cone is 160 units long).
constexpr float kReach = 200.0f;

struct SPath {
    std::vector<Xal::Vector> points; // road space
    float speed = 0.0f;

    Xal::Vector At(float t) const
    {
        if (points.empty()) return {};
        float left = std::max(t, 0.0f) * speed;
        for (size_t i = 1; i < points.size(); ++i) {
            const Xal::Vector d = points[i] - points[i - 1];
            const float length = std::hypot(d.x, d.y);
            if (left <= length && length > 0.0f) return points[i - 1] + d * (left / length);
            left -= length;
        }
        return points.back();
    }
    float Duration() const
    {
        float length = 0.0f;
        for (size_t i = 1; i < points.size(); ++i)
            length += std::hypot(points[i].x - points[i - 1].x, points[i].y - points[i - 1].y);
        return speed > 0.0f ? length / speed : 0.0f;
    }
};

} // namespace

bool GuardianWouldCatch(velkar::CSceneVelkar& scene, const std::vector<int>& route)
{
    Xal::CBaseObject* sortable = scene.GetSortable();
    if (!sortable || route.size() < 2) return false;
    velkar::CLevelRoads& roads = scene.Roads();
    const float factor = std::max(scene.WalkTimeFactor(), 0.01f);
    SPath worker;
    worker.speed = (scene.Workers().empty() ? kFallbackWorkerSpeed : scene.Workers().front()->GetSpeed()) / factor;
    for (int id : route)
        if (roads.graph.IsPoint(id)) worker.points.push_back(roads.graph.Point(id).position);
    const Xal::Matrix2D toScreen = Xal::DrawingMatrix(sortable->GetWorldTransform());
    const float walk = worker.Duration();
    // An order that waits for a worker leaves at a time nobody knows: near a guardian it waits
    // with the player instead.
    bool someoneFree = false;
    for (const velkar::CWorker* one : scene.Workers()) someoneFree = someoneFree || one->GetJob() == velkar::CWorker::Free;
    for (size_t i = 0; i < sortable->ChildCount(); ++i) {
        const auto* guardian = dynamic_cast<const velkar::CGuardian*>(sortable->ChildAt(i));
        if (!guardian || !guardian->IsActive() || !guardian->IsVisible() || guardian->IsDestroyed()) continue;
        const std::vector<Xal::Vector> cone = guardian->ConePolygon();
        if (cone.size() < 3) continue;
        const Xal::Vector standsNow = toScreen.Apply(guardian->GetPosition());
        // On: the rest of its walk, facing as now. Back: the same road the other way, facing
        // back, after a stop at the end (or at once, when it stands now).
        const bool walking = guardian->GetMoveState() == velkar::CPerson::Walking;
        const float speed = guardian->GetSpeed() / (guardian->IsSpeedAffected() ? factor : 1.0f);
        SPath on{{guardian->GetPosition()}, speed};
        SPath back{{}, speed};
        const std::vector<int>& legs = guardian->GetRoute();
        for (size_t k = size_t(std::max(guardian->GetRoutePos() + 1, 0)); walking && k < legs.size(); ++k)
            if (roads.graph.IsPoint(legs[k])) on.points.push_back(roads.graph.Point(legs[k]).position);
        back.points.push_back(on.points.back());
        for (size_t k = legs.size(); k-- > 0;)
            if (roads.graph.IsPoint(legs[k])) back.points.push_back(roads.graph.Point(legs[k]).position);
        if (!someoneFree) {
            for (const Xal::Vector& at : worker.points)
                for (const Xal::Vector& patrolled : back.points)
                    if (std::hypot(at.x - patrolled.x, at.y - patrolled.y) < kReach) return true;
            continue;
        }
        const float turn = walking ? on.Duration() + kAssumedStop : 0.0f;
        const float stop = walking ? 0.0f : kAssumedStop;
        const auto sees = [&](const Xal::Vector& at, bool flipped, const Xal::Vector& worker) {
            std::vector<Xal::Vector> there = cone;
            for (Xal::Vector& corner : there) {
                const Xal::Vector offset = corner - standsNow;
                corner = at + (flipped ? offset * -1.0f : offset);
            }
            return Xal::PolygonContains(there.data(), there.size(), worker);
        };
        for (float t = 0.0f; t <= walk + kStep; t += kStep) {
            const Xal::Vector seen = toScreen.Apply(worker.At(t));
            for (float shift : {-kSlack, 0.0f, kSlack}) {
                const float when = std::max(t + shift, 0.0f);
                if (when < turn || when <= stop)
                    if (sees(toScreen.Apply(on.At(when)), false, seen)) return true;
                if (when >= turn && sees(toScreen.Apply(back.At(when - turn)), true, seen)) return true;
            }
        }
    }
    return false;
}

} // namespace autoplay
