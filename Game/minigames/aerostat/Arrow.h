#pragma once

#include "Engine/scene/GraphicsObject.h"
#include "Game/minigames/aerostat/ArrowData.h"

#include <functional>

namespace aerostat {

// An arrow waiting at its place on one side, then flying across; a click knocks it back to
// its place and it flies again at once. When its life runs out it goes home and waits.
class CArrow : public Xal::CGraphicsObject {
public:
    static constexpr float kKnockSeconds = 0.2f;
    static constexpr float kHomeSeconds = 1.0f;

    // The shadow lives in the shadow layer (its parent owns it); it follows this arrow.
    CArrow(const SArrowData& data, Xal::CGraphicsObject* shadow);

    int Update() override;
    void DispatchEvent(Xal::Event event, Xal::CBaseObject* sender) override;

    // Knocks it back, when it is flying.
    bool Knock();
    // Home again, to wait for the balloon's next loss.
    void Retire();
    // Flies again from its place with its whole wait and life.
    void Activate();
    // The balloon is away: nothing flies any more.
    void Freeze();

    bool IsActive() const { return active; }
    bool IsFlying() const { return active && delay <= 0.0f; }
    Xal::Vector Tip() const;
    float Speed() const { return data.speed; }
    Xal::CGraphicsObject* Light() const { return light; }

    // Called with the tip while the arrow flies.
    std::function<void(const Xal::Vector& tip)> onFly;

private:
    void MoveShadow(float seconds);
    void CancelTweens();

    SArrowData data;
    Xal::CGraphicsObject* shadow;
    Xal::CGraphicsObject* light = nullptr;
    float delay;
    float lifeTime;
    int knockTween = -1;
    int shadowTween = -1;
    bool active = true;
    bool knocked = false; // on its way back after a knock
    bool frozen = false;
};

} // namespace aerostat
