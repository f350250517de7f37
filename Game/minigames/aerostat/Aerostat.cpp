/*
 * Drives the balloon as a state machine that Update steps once a frame, with films played over the
 * changes of state. The inflating film's callback starts the rise, Hit turns a rise into a fall,
 * and landing starts the collapse film, whose callback inflates the balloon again. Screen y grows
 * downwards, so rising means a negative velocity. The owner hears of the two turning points
 * through onAway and onReinflate.
 */
#include "Game/minigames/aerostat/Aerostat.h"

#include "Engine/actions/BaseAction.h"
#include "Engine/scene/ButtonObject.h"
#include "Engine/scene/GraphicsObject.h"
#include "Game/minigames/frame/Film.h"
#include "Game/minigames/frame/Picture.h"

#include <algorithm>

namespace aerostat {

CAerostat::CAerostat(std::vector<Xal::Vector> points) : CBaseObject("aerostat"), outline(std::move(points))
{
    SetPositionF(0.0f, kStartY, 0.0f);
    body = velkar::AddPicture(*this, "body", kBody);
    body->SetVisible(false);
    const auto film = [this](const char* name, const char* path) {
        auto* made = new velkar::CFilm(name);
        made->OpenFilm(path, false, false);
        AddChild(made);
        return made;
    };
    inflated = film("inflated", kInflated);
    pierced = film("pierced", kPierced);
    die = film("die", kDie);
    Inflate();
}

void CAerostat::Inflate()
{
    inflated->Start([this] {
        state = Rising;
        inflated->Halt();
        body->SetVisible(true);
    });
}

bool CAerostat::Contains(const Xal::Vector& point) const
{
    if (outline.size() < 3) return false;
    const Xal::Vector at = GetPosition();
    // The outline is relative to the balloon, so the point is shifted first: with the balloon at
    // (0, 50) a tip at (10, 60) is tested as (10, 10).
    const Xal::Vector local{point.x - at.x, point.y - at.y, 0.0f};
    return Xal::PolygonContains(outline.data(), outline.size(), local);
}

void CAerostat::Hit(const Xal::Vector& point)
{
    // A balloon on the ground is no balloon yet; one already falling cannot be pierced
    // again, or an arrow resting in its outline would hold it in the air.
    if (state != Rising || !Contains(point)) return;
    Xal::PlayKnownSound("minigame_aerostat_click_arrow");
    pierced->Start();
    body->SetVisible(false);
    velocity = 0.0f;
    state = Falling;
}

int CAerostat::Update()
{
    const int result = CBaseObject::Update();
    const float dt = Xal::FrameTime();
    Xal::Vector at = GetPosition();
    switch (state) {
    case Rising:
        // min picks the faster upward speed, so the first frame already goes from 0 to -8; the 450
        // units to the goal take about 30 seconds.
        velocity = std::min(velocity - kRiseGain * dt, kLeastRise);
        at.y += velocity * dt;
        SetPosition(at);
        if (at.y <= kGoalY) {
            // Leaving Rising before the call makes onAway run once, and from here Update no longer
            // moves the balloon.
            state = FlyingAway;
            if (onAway) onAway();
        }
        break;
    case Falling:
        // Per frame, not per second: the fall is quick whatever the frame rate.
        velocity = std::min(velocity + kFallGain * dt, kFastestFall);
        // Clamped to the ground, so the landing test below holds exactly and the next rise starts
        // from kStartY.
        at.y = std::min(at.y + velocity, kStartY);
        SetPosition(at);
        if (at.y >= kStartY) {
            state = Collapsing;
            velocity = 0.0f;
            pierced->Halt();
            die->Start([this] {
                die->Halt();
                state = Reinflating;
                Inflate();
                if (onReinflate) onReinflate();
            });
        }
        break;
    default:
        break;
    }
    return result;
}

} // namespace aerostat
