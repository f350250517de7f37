#pragma once

#include "Game/level/workers/Person.h"

#include <utility>
#include <vector>

namespace Xal {
class CAnimatedObject;
class CGraphicsObject;
} // namespace Xal

namespace velkar {

struct GamePoint;
class CWorker;

// A patrolling enemy: walks its points back and forth, one leg per "Run", and sends home
// every ordinary worker on an errand whose position falls inside its vision cone, with the
// order's cost given back.
class CGuardian : public CPerson {
public:
    static constexpr const char* kMovePicture = "images/misc/guardian/move";
    static constexpr const char* kStayPicture = "images/misc/guardian/stay";
    static constexpr const char* kConePicture = "images/misc/guardian/vision_cone.png";
    static constexpr float kFadeTime = 0.3f;
    static constexpr float kGuardianSpeed = 60.0f;

    explicit CGuardian(std::string name = "Guardian", CLevelRoads* roads = nullptr);

    virtual float GetFadeTime() const { return fadeTime; }
    virtual void SetFadeTime(float seconds) { fadeTime = seconds; }
    virtual void LoadMoveArt();
    virtual void LoadConeArt();

    int Update() override;
    void OnMoveStateChanged() override;
    void SetDirection(int index) override;

    // Scripts: a patrol point with its order key; the extra value is kept for scripts.
    void AddPoint(GamePoint* point, int key, int extra);
    void SetActive(bool on);
    // Starts the walk to the next patrol point (the first call puts the guardian on the first).
    void Run();

    bool IsActive() const { return active; }
    int PatrolIndex() const { return patrolIndex; }
    // The cone's corners on the screen.
    std::vector<Xal::Vector> ConePolygon() const;
    // Sends home the workers of the list that the cone sees; how many it caught.
    int WatchWorkers(const std::vector<CWorker*>& workers);

private:
    struct SPatrolPoint {
        int point = -1;
        int key = 0;
        int extra = 0;
    };
    void ShowArt(bool walking);

    std::vector<SPatrolPoint> patrol;
    int patrolIndex = -1;
    int step = 1;
    bool started = false;
    bool active = true;
    float fadeTime = kFadeTime;
    float fading = -1.0f;
    Xal::CAnimatedObject* sprite = nullptr;
    Xal::CGraphicsObject* cone = nullptr;
};

} // namespace velkar
