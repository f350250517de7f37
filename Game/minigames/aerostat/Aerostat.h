#pragma once

#include "Engine/scene/BaseObject.h"

#include <functional>
#include <vector>

namespace Xal {
class CGraphicsObject;
}
namespace velkar {
class CFilm;
}

namespace aerostat {

// The balloon: it inflates on the ground, rises slower than it speeds up, falls when an
// arrow pierces it, collapses and inflates again; high enough it flies away.
class CAerostat : public Xal::CBaseObject {
public:
    enum EState { Inflating = 0, Reinflating = 1, Rising = 2, Falling = 3, Collapsing = 4, FlyingAway = 5 };
    static constexpr const char* kBody = "images/minigames/aerostat/aerostat.png";
    static constexpr const char* kInflated = "video/minigame_aerostat/aerostat_inflated.ogg";
    static constexpr const char* kPierced = "video/minigame_aerostat/aerostat_pierced.ogg";
    static constexpr const char* kDie = "video/minigame_aerostat/aerostat_die.ogg";
    static constexpr float kStartY = 200.0f;
    static constexpr float kGoalY = -250.0f;
    static constexpr float kAwayY = -500.0f;
    static constexpr float kAwaySeconds = 3.0f;
    static constexpr float kLeastRise = -8.0f; // units a second, up
    static constexpr float kRiseGain = 0.45f;  // units a second, each second
    static constexpr float kFallGain = 1.5f;
    static constexpr float kFastestFall = 100.0f;

    explicit CAerostat(std::vector<Xal::Vector> outline);

    int Update() override;
    // An arrow's tip at point (window coordinates): inside the outline it pierces the
    // balloon. Only a balloon in the air can be pierced.
    void Hit(const Xal::Vector& point);
    bool Contains(const Xal::Vector& point) const;

    EState State() const { return state; }
    float Velocity() const { return velocity; }
    const std::vector<Xal::Vector>& Outline() const { return outline; }

    // The balloon reached the goal height and flies away.
    std::function<void()> onAway;
    // The collapse is over: the balloon inflates again.
    std::function<void()> onReinflate;

private:
    void Inflate();

    std::vector<Xal::Vector> outline;
    Xal::CGraphicsObject* body = nullptr;
    velkar::CFilm* inflated = nullptr;
    velkar::CFilm* pierced = nullptr;
    velkar::CFilm* die = nullptr;
    EState state = Inflating;
    float velocity = 0.0f;
};

} // namespace aerostat
