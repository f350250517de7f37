#pragma once

#include "Engine/scene/AnimationType.h"
#include "Engine/scene/BaseObject.h"

#include <functional>
#include <string>
#include <vector>

namespace Xal {

class CGraphicsObject;

// One keyframe of a clip part; times are fractions of the clip.
struct SClipKeyframe {
    Vector center;    // the part's pivot inside its picture
    Vector position;
    Vector scale{1, 1, 0};
    float rotation = 0.0f;  // degrees
    float alpha = 255.0f;
    float time = 0.0f;
};

// A cut-out animation from a clip file: a tree of picture parts, each with keyframes of
// position, scale, rotation and opacity, advanced in fixed steps of 1/30 s.
class CClip : public CBaseObject {
public:
    // Clips advance in fixed steps whatever the frame rate.
    static constexpr float kStep = 0.033333335f;

    explicit CClip(std::string name = "UnnamedObject");

    void DispatchEvent(Event event, CBaseObject* sender) override
    {
        if (parent) parent->DispatchEvent(std::move(event), sender);
    }
    int Update() override;
    void LoadAttributes(const pugi::xml_node& element) override;
    void OnChildRemoved(CBaseObject* child) override;
    virtual float GetSpeed() const { return speed; }
    virtual void SetSpeed(float value) { speed = value; }

    // Loads the clip named elementName (the first one when empty) from a clip file.
    void Load(const std::string& file, const std::string& elementName);
    // The same from a clip file already parsed (its root element).
    void LoadFromNode(const pugi::xml_node& root, const std::string& elementName);
    void Play(bool fromStart);
    void Stop();
    void SetOnStop(std::function<void()> callback) { onStop = std::move(callback); }

    void SetAnimType(int type) { animType = type; }
    int GetAnimType() const { return animType; }
    bool IsStopped() const { return stopped; }
    bool IsLoaded() const { return loaded; }
    float GetCurrentTime() const { return currentTime; }
    float GetDuration() const { return duration; }
    const std::vector<CClip*>& Parts() const { return parts; }
    const std::vector<SClipKeyframe>& Keyframes() const { return keyframes; }
    CGraphicsObject* Image() const { return image; }

private:
    void LoadPart(const pugi::xml_node& element);
    // Poses this part and its parts at normalised time t.
    void Evaluate(float t);
    float NormalisedTime() const { return duration > 0.0f ? currentTime / duration : 0.0f; }

    std::vector<SClipKeyframe> keyframes;
    std::vector<CClip*> parts; // also children, owned as such
    CGraphicsObject* image = nullptr;
    float speed = 1.0f;
    bool loaded = false;
    bool stopped = true;
    float step = kStep;
    float accumulator = 0.0f;
    float duration = 0.0f;
    float currentTime = 0.0f;
    bool forward = true;
    int animType = ForwardOnce;
    std::function<void()> onStop;
};

} // namespace Xal
