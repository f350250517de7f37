/*
 * Moves one arrow through waiting, flying, being knocked back and going home, and keeps its shadow
 * beside it. Update counts down the delay, then the life, and reports the tip through onFly while
 * the arrow flies. Knock and Retire hand the movement to tweens and clear active, so Update and a
 * tween do not both set the position. After Retire the arrow rests until Activate is called, and
 * Freeze ends its flights for good.
 */
#include "Game/minigames/aerostat/Arrow.h"

#include "Engine/actions/BaseAction.h"
#include "Engine/core/Engine.h"
#include "Engine/scene/ButtonObject.h"
#include "Game/minigames/frame/Picture.h"

#include <algorithm>

namespace aerostat {

CArrow::CArrow(const SArrowData& arrow, Xal::CGraphicsObject* shadowPicture)
    : CGraphicsObject("arrow"), data(arrow), shadow(shadowPicture), delay(arrow.delay), lifeTime(arrow.lifeTime)
{
    SetTexture(data.image);
    SetPosition(data.start);
    SetClickable(true);
    light = velkar::AddPicture(*this, "light", data.light);
    light->SetVisible(false);
    if (shadow) {
        shadow->SetTexture(data.image);
        shadow->SetColor(Xal::Color(70, 43, 27, 14));
        MoveShadow(0.0f);
    }
}

Xal::Vector CArrow::Tip() const
{
    // The tip lies 3 units inside the picture's leading edge: a picture 100 wide gives 47 units
    // from the centre, to the right for a positive speed and to the left otherwise.
    const float reach = GetSize().x / 2.0f - 3.0f;
    const Xal::Vector at = GetPosition();
    return {at.x + (data.speed > 0.0f ? reach : -reach), at.y, 0.0f};
}

void CArrow::MoveShadow(float seconds)
{
    if (!shadow) return;
    // With a duration the shadow glides to its spot at the start place, beside the returning
    // arrow; with 0 it jumps to where the arrow is now.
    const Xal::Vector at = seconds > 0.0f ? data.start : GetPosition();
    const Xal::Vector to{at.x + data.shadowOffset.x, at.y + data.shadowOffset.y, 0.0f};
    if (seconds <= 0.0f || !Xal::HasEngine()) {
        shadow->SetPosition(to);
        return;
    }
    Xal::GetEngine().tweens.Cancel(shadowTween);
    shadowTween = Xal::GetEngine().tweens.MoveTo(shadow, to.x, to.y, seconds, 0.0f, [this](void*) { shadowTween = -1; });
}

void CArrow::CancelTweens()
{
    if (!Xal::HasEngine()) return;
    Xal::GetEngine().tweens.Cancel(knockTween);
    Xal::GetEngine().tweens.Cancel(shadowTween);
}

int CArrow::Update()
{
    const int result = CGraphicsObject::Update();
    // Set before the early returns, so the light also goes out on an arrow that is waiting or
    // inactive.
    light->SetVisible(IsHovered() && IsFlying());
    if (!active) return result;
    const float dt = Xal::FrameTime();
    if (delay > 0.0f) {
        delay -= dt;
        return result;
    }
    delay = 0.0f;
    // Life runs down only in flight, neither during the delay nor on the way back from a knock.
    lifeTime -= dt;
    if (lifeTime <= 0.0f) {
        Retire();
        return result;
    }
    Xal::Vector at = GetPosition();
    at.x += data.speed * dt;
    // maxX is the far end for either direction, hence min for a positive speed and max for a
    // negative one. An arrow that reaches it stays there and keeps reporting its tip until its
    // life ends.
    at.x = data.speed > 0.0f ? std::min(at.x, data.maxX) : std::max(at.x, data.maxX);
    SetPosition(at);
    MoveShadow(0.0f);
    if (onFly) onFly(Tip());
    return result;
}

void CArrow::DispatchEvent(Xal::Event event, Xal::CBaseObject* sender)
{
    if (event.type == Xal::Event::MouseDown && sender == this) Knock();
}

bool CArrow::Knock()
{
    if (!IsFlying()) return false;
    Xal::PlayKnownSound("minigame_aerostat_click_arrow");
    // Delay and life are left alone here, so the arrow flies again without a new wait and with the
    // life it has left.
    active = false;
    light->SetVisible(false);
    if (!Xal::HasEngine()) {
        SetPosition(data.start);
        active = !frozen;
        return true;
    }
    CancelTweens();
    knocked = true;
    knockTween = Xal::GetEngine().tweens.MoveTo(this, data.start.x, data.start.y, kKnockSeconds, 0.0f, [this](void*) {
        knockTween = -1;
        knocked = false;
        // Freeze may have come while the arrow was on its way back; it must not start again then.
        active = !frozen;
    });
    MoveShadow(kKnockSeconds);
    return true;
}

void CArrow::Retire()
{
    CancelTweens();
    knocked = false;
    // Refilled now, so the next Activate begins with the whole delay and life.
    delay = data.delay;
    lifeTime = data.lifeTime;
    active = false;
    light->SetVisible(false);
    if (!Xal::HasEngine()) {
        SetPosition(data.start);
        MoveShadow(0.0f);
        return;
    }
    knockTween = Xal::GetEngine().tweens.MoveTo(this, data.start.x, data.start.y, kHomeSeconds, 0.0f,
                                                [this](void*) { knockTween = -1; });
    MoveShadow(kHomeSeconds);
}

void CArrow::Activate()
{
    if (frozen) return;
    // One knocked back flies again when it is home; one going home after its life is put
    // there now.
    if (knocked) return;
    CancelTweens();
    SetPosition(data.start);
    MoveShadow(0.0f);
    active = true;
}

void CArrow::Freeze()
{
    frozen = true;
    active = false;
    light->SetVisible(false);
}

} // namespace aerostat
