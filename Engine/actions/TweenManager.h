#pragma once

#include "Engine/actions/Easing.h"

#include <array>
#include <functional>
#include <vector>

namespace Xal {

class CBaseObject;

using TweenCallback = std::function<void(void*)>;

// One running tween.
struct STween {
    enum Kind { SceneObject = 2, FloatValue = 3 };
    enum Channel { PositionX, PositionY, HotSpotX, HotSpotY, Rotation, Alpha, ScaleX, ScaleY, Value, ChannelCount };

    int kind = SceneObject;
    EasingFunction easing = nullptr;
    TweenCallback callback;
    CBaseObject* object = nullptr; // not owned
    float* value = nullptr;        // not owned
    int id = 0;
    float elapsed = 0.0f;
    float delay = 0.0f;
    float duration = 0.0f;
    // Until a delayed tween starts, start holds nothing and delta the absolute target.
    std::array<float, ChannelCount> start{};
    std::array<float, ChannelCount> delta{};
    std::array<bool, ChannelCount> active{};
    bool relativeRotation = false;
    void* userData = nullptr;
};

// Fire-and-forget tweens of single properties, stepped once a frame before the scenes,
// whatever the tree's visibility. Tweens are known by id so that callers can cancel them.
// The target must outlive its tweens: cancel them before destroying it.
class CTweenManager {
public:
    // Every creation returns the tween's id (0 to 5 999 999; ids may repeat).
    int MoveTo(CBaseObject* object, float x, float y, float duration, float delay, TweenCallback callback = {},
               int easing = 0, void* userData = nullptr);
    int FadeTo(CBaseObject* object, float alpha, float duration, float delay, TweenCallback callback = {},
               int easing = 0, void* userData = nullptr);
    int ScaleTo(CBaseObject* object, float sx, float sy, float duration, float delay, TweenCallback callback = {},
                int easing = 0, void* userData = nullptr);
    int RotateTo(CBaseObject* object, float angle, float delay);
    int RotateBy(CBaseObject* object, float amount, float delay, TweenCallback callback = {}, void* userData = nullptr);
    int FloatTo(float* value, float target, float duration, float delay, int easing = 0);

    // Removes the first tween with this id without its callback; id becomes -1.
    void Cancel(int& id);
    void SetSpeed(float factor) { speed = factor; }
    float GetSpeed() const { return speed; }
    // Drops every tween without callbacks.
    void Clear();
    // Drops, without callbacks, the tweens of every object below root (root's own stay).
    void CancelBelow(const CBaseObject& root);

    void Update(double frameDelta);

    size_t Count() const { return tweens.size(); }

    // Rotations take this long.
    static constexpr float kRotationTime = 0.5f;

private:
    int Add(STween tween);
    // Reads the current values of the active channels; delta becomes target - current
    // (a relative rotation keeps its amount).
    static void Capture(STween& tween);
    static void Apply(const STween& tween);

    std::vector<STween> tweens;
    size_t cursor = 0;
    float speed = 1.0f;
    std::vector<STween> completed;
};

} // namespace Xal
