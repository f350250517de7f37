/*
 * Moves object properties and plain floats towards targets over time. A creation call puts its
 * targets into an STween and hands it to Add; Capture, at once or when the delay runs out, records
 * the start values and turns absolute targets into differences. Update walks the list with a
 * cursor that Cancel, CancelBelow and Clear also adjust, so code run by applying a value may
 * change the list. Finished tweens leave during the walk, and their callbacks run after it.
 */
#include "Engine/actions/TweenManager.h"

#include "Engine/actions/TargetAction.h"
#include "Engine/scene/BaseObject.h"
#include "Engine/scene/HotSpot.h"

#include <algorithm>
#include <cstdlib>

namespace Xal {

namespace {

constexpr int kIdRange = 6000000;

STween ObjectTween(CBaseObject* object, float duration, float delay, TweenCallback callback, int easing,
                   void* userData)
{
    STween tween;
    tween.object = object;
    tween.duration = duration;
    tween.delay = delay;
    tween.callback = std::move(callback);
    // An index outside the table gives linear, so Apply can call the pointer without a null check.
    tween.easing = GetEasing(easing);
    tween.userData = userData;
    return tween;
}

void SetTarget(STween& tween, STween::Channel channel, float target)
{
    tween.active[channel] = true;
    tween.delta[channel] = target;
}

// The object must not be null; Capture checks that before it calls.
float Current(const STween& tween, int channel)
{
    const CBaseObject& object = *tween.object;
    switch (channel) {
    case STween::PositionX: return object.GetPosition().x;
    case STween::PositionY: return object.GetPosition().y;
    case STween::HotSpotX: return object.GetTransform().hotSpotOffset.x;
    case STween::HotSpotY: return object.GetTransform().hotSpotOffset.y;
    case STween::Rotation: return object.GetRotation();
    case STween::Alpha: return GetObjectAlpha(object);
    case STween::ScaleX: return object.GetScale().x;
    case STween::ScaleY: return object.GetScale().y;
    default: return 0.0f;
    }
}

} // namespace

int CTweenManager::Add(STween tween)
{
    tween.id = std::rand() % kIdRange;
    // A delayed tween is captured in Update instead, so changes made to the object while it waits
    // become part of its starting point.
    if (tween.delay <= 0.0f) Capture(tween);
    tweens.push_back(std::move(tween));
    return tweens.back().id;
}

void CTweenManager::Capture(STween& tween)
{
    if (tween.kind == STween::FloatValue) {
        const float current = tween.value ? *tween.value : 0.0f;
        tween.start[STween::Value] = current;
        // A value of 2 with a target of 10 gets start 2 and delta 8.
        tween.delta[STween::Value] -= current;
        return;
    }
    if (!tween.object) return;
    // Stops before Value, the channel of float tweens, which has no object property behind it.
    for (int channel = 0; channel < STween::Value; ++channel) {
        if (!tween.active[channel]) continue;
        tween.start[channel] = Current(tween, channel);
        // From a rotation of 90, RotateTo with 120 gets delta 30, while RotateBy with 120 keeps
        // 120 and ends at 210.
        if (channel != STween::Rotation || !tween.relativeRotation) tween.delta[channel] -= tween.start[channel];
    }
}

int CTweenManager::MoveTo(CBaseObject* object, float x, float y, float duration, float delay, TweenCallback callback,
                          int easing, void* userData)
{
    STween tween = ObjectTween(object, duration, delay, std::move(callback), easing, userData);
    SetTarget(tween, STween::PositionX, x);
    SetTarget(tween, STween::PositionY, y);
    return Add(std::move(tween));
}

int CTweenManager::FadeTo(CBaseObject* object, float alpha, float duration, float delay, TweenCallback callback,
                          int easing, void* userData)
{
    STween tween = ObjectTween(object, duration, delay, std::move(callback), easing, userData);
    SetTarget(tween, STween::Alpha, alpha);
    return Add(std::move(tween));
}

int CTweenManager::ScaleTo(CBaseObject* object, float sx, float sy, float duration, float delay,
                           TweenCallback callback, int easing, void* userData)
{
    STween tween = ObjectTween(object, duration, delay, std::move(callback), easing, userData);
    SetTarget(tween, STween::ScaleX, sx);
    SetTarget(tween, STween::ScaleY, sy);
    return Add(std::move(tween));
}

int CTweenManager::RotateTo(CBaseObject* object, float angle, float delay)
{
    STween tween = ObjectTween(object, kRotationTime, delay, {}, 0, nullptr);
    SetTarget(tween, STween::Rotation, angle);
    return Add(std::move(tween));
}

int CTweenManager::RotateBy(CBaseObject* object, float amount, float delay, TweenCallback callback, void* userData)
{
    STween tween = ObjectTween(object, kRotationTime, delay, std::move(callback), 0, userData);
    SetTarget(tween, STween::Rotation, amount);
    tween.relativeRotation = true;
    return Add(std::move(tween));
}

int CTweenManager::FloatTo(float* value, float target, float duration, float delay, int easing)
{
    STween tween = ObjectTween(nullptr, duration, delay, {}, easing, nullptr);
    // Set before Add, which may capture at once: the kind makes Capture and Apply use the float
    // and return before they look at the null object.
    tween.kind = STween::FloatValue;
    tween.value = value;
    SetTarget(tween, STween::Value, target);
    return Add(std::move(tween));
}

void CTweenManager::Cancel(int& id)
{
    const auto it = std::find_if(tweens.begin(), tweens.end(), [id](const STween& tween) { return tween.id == id; });
    if (it != tweens.end()) {
        // Taken before the erase, which invalidates the iterator.
        const size_t index = size_t(it - tweens.begin());
        tweens.erase(it);
        // A cancel from inside the walk keeps the cursor on the tween that follows.
        if (index < cursor) --cursor;
    }
    // New ids start at 0, so cancelling again with the same variable finds nothing.
    id = -1;
}

void CTweenManager::Clear()
{
    tweens.clear();
    // Covers tweens that ended earlier in a running walk and still wait for their callbacks.
    completed.clear();
    cursor = 0;
}

// Follows the object and parent pointers of the tweens, so call it while the objects exist and are
// still attached to their parents.
void CTweenManager::CancelBelow(const CBaseObject& root)
{
    const auto below = [&root](const STween& tween) {
        if (tween.kind != STween::SceneObject || !tween.object) return false;
        for (const CBaseObject* up = tween.object->GetParent(); up; up = up->GetParent())
            if (up == &root) return true;
        return false;
    };
    // Closes the gaps in place and keeps the order. The cursor becomes the number of kept tweens
    // before it: with the cursor at 3, dropping tweens 0 and 3 gives 2, where the former tween 4
    // now stands.
    size_t kept = 0;
    size_t keptBeforeCursor = 0;
    for (size_t i = 0; i < tweens.size(); ++i) {
        if (below(tweens[i])) continue;
        if (i < cursor) ++keptBeforeCursor;
        if (kept != i) tweens[kept] = std::move(tweens[i]);
        ++kept;
    }
    tweens.resize(kept);
    cursor = keptBeforeCursor;
    std::erase_if(completed, below);
}

void CTweenManager::Apply(const STween& tween)
{
    const auto value = [&](int channel) {
        // The capped time keeps a long frame from running past the end value.
        const float t = std::min(tween.elapsed, tween.duration);
        return tween.duration > 0.0f ? tween.easing(t, tween.start[channel], tween.delta[channel], tween.duration)
                                     : tween.start[channel] + tween.delta[channel];
    };
    if (tween.kind == STween::FloatValue) {
        if (tween.value) *tween.value = value(STween::Value);
        return;
    }
    CBaseObject* object = tween.object;
    if (!object) return;
    const auto& on = tween.active;
    // The other axes are read again for each call, so a tween of one axis leaves the rest alone
    // and the Y call keeps the X just set.
    if (on[STween::PositionX]) object->SetPosition({value(STween::PositionX), object->GetPosition().y, object->GetPosition().z});
    if (on[STween::PositionY]) object->SetPosition({object->GetPosition().x, value(STween::PositionY), object->GetPosition().z});
    if (on[STween::HotSpotX]) {
        const Vector offset = object->GetTransform().hotSpotOffset;
        object->SetHotSpot(HS_CUSTOM, {value(STween::HotSpotX), offset.y, 0.0f});
    }
    if (on[STween::HotSpotY]) {
        const Vector offset = object->GetTransform().hotSpotOffset;
        object->SetHotSpot(HS_CUSTOM, {offset.x, value(STween::HotSpotY), 0.0f});
    }
    if (on[STween::Rotation]) object->SetRotation(value(STween::Rotation));
    // Halfway through a linear fade from 255 to 0, the value 127.5 is stored as 127.
    if (on[STween::Alpha]) SetObjectAlpha(*object, value(STween::Alpha));
    if (on[STween::ScaleX]) object->SetScale({value(STween::ScaleX), object->GetScale().y, 0.0f});
    if (on[STween::ScaleY]) object->SetScale({object->GetScale().x, value(STween::ScaleY), 0.0f});
}

void CTweenManager::Update(double frameDelta)
{
    // The speed scales delays as well as durations: at 2, a delay of 1 second takes half a second.
    const float dt = speed * float(frameDelta);
    completed.clear();
    for (cursor = 0; cursor < tweens.size();) {
        STween& tween = tweens[cursor];
        if (tween.delay > 0.0f) {
            tween.delay -= dt;
            if (tween.delay > 0.0f) {
                ++cursor;
                continue;
            }
            // The tween also steps in this frame, by the whole dt, however little of the delay was
            // left.
            Capture(tween);
        }
        // A tween reaches its end value in the frame its time runs out, and leaves (with
        // its callback) in the next one.
        const bool ended = tween.duration <= 0.0f || tween.elapsed / tween.duration >= 1.0f;
        // Added after the test for the end: with a duration of 1 and a dt of 0.5, three frames
        // apply the times 0.5, 1 and 1, and the third removes the tween.
        tween.elapsed += dt;
        const STween current = tween; // applying may run code that adds tweens
        // From here on the reference may dangle, as a tween added by this call can reallocate the
        // list; use the copy.
        Apply(current);
        // Another id at the cursor, or the end of the list, means that the call removed this
        // tween. The cursor stays, because the next tween has moved into its place.
        if (cursor >= tweens.size() || tweens[cursor].id != current.id) continue;
        if (ended) {
            if (current.callback) completed.push_back(current);
            tweens.erase(tweens.begin() + std::ptrdiff_t(cursor));
        } else {
            ++cursor;
        }
    }
    // Outside a walk the cursor rests at 0, so Cancel has nothing to shift.
    cursor = 0;
    // Callbacks run after the walk, so they may start new tweens safely.
    std::vector<STween> done = std::move(completed);
    completed.clear();
    // The list is local, so a callback that cancels or clears tweens does not disturb this loop.
    for (const STween& tween : done) tween.callback(tween.userData);
}

} // namespace Xal
