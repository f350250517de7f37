/*
 * Builds a tree of animated picture parts from XML and plays it in fixed time steps. Update turns
 * frame time into steps that move currentTime, NormalisedTime converts that into a fraction of the
 * duration, and Evaluate poses the whole tree at that fraction. Only the clip that was loaded
 * keeps time: its parts are never marked loaded by LoadPart, so their own Update stops early and
 * the parent poses them. Loading resets the playback state, so play settings have to be applied
 * afterwards.
 */
#include "Engine/scene/Clip.h"

#include "Engine/core/Engine.h"
#include "Engine/scene/GraphicsObject.h"
#include "Engine/core/XmlAttributes.h"

#include <algorithm>
#include <cmath>
#include <pugixml.hpp>

namespace Xal {

namespace {

constexpr float kRadiansToDegrees = 180.0f / 3.1415927f;

// Nested parts deeper than this are not loaded: a clip file is data from outside and
// must not be able to exhaust the stack.
constexpr int kMaxPartDepth = 64;

// The caller must make sure t0 and t1 differ. Lerp(10, 20, 0.5, 0.25, 0.75) gives 10 + 10 * 0.25 /
// 0.5 = 15.
float Lerp(float from, float to, float t, float t0, float t1)
{
    return from + (to - from) * (t - t0) / (t1 - t0);
}

} // namespace

CClip::CClip(std::string objectName) : CBaseObject(std::move(objectName)) {}

void CClip::Load(const std::string& file, const std::string& elementName)
{
    if (!HasEngine()) return;
    CXmlDocumentHandle document(file);
    if (!document.Document()) {
        // A file that cannot be read still counts as loaded, so a fresh ForwardOnce clip with zero
        // duration stops at its first step and calls onStop instead of never finishing.
        loaded = true;
        return;
    }
    LoadFromNode(document.Document()->document_element(), elementName);
}

void CClip::LoadFromNode(const pugi::xml_node& root, const std::string& elementName)
{
    loaded = true;
    currentTime = 0.0f;
    step = kStep;
    accumulator = 0.0f;
    stopped = true;
    forward = true;
    const pugi::xml_node clip = elementName.empty() ? root.first_child() : root.child(elementName.c_str());
    duration = Attr::Float(clip, "time");
    animType = ForwardLoop;
    int depth = 0;
    std::function<void(CClip&, const pugi::xml_node&)> loadParts = [&](CClip& owner, const pugi::xml_node& node) {
        for (pugi::xml_node child : node.children()) {
            if (child.type() != pugi::node_element) continue;
            // Directly under the clip, any element is a part whatever its name; deeper down only
            // movingPart is, since the other elements there are keyframes.
            if (&owner != this && std::string_view(child.name()) != "movingPart") continue;
            if (depth >= kMaxPartDepth) return;
            owner.LoadPart(child);
            ++depth;
            // LoadPart has just appended the part, so back() is the one whose children come next.
            // The depth counter goes down again afterwards, so siblings do not add to it.
            loadParts(*owner.parts.back(), child);
            --depth;
        }
    };
    loadParts(*this, clip);
    Evaluate(0.0f);
}

void CClip::LoadPart(const pugi::xml_node& element)
{
    auto part = std::make_unique<CClip>("Clip");
    auto picture = std::make_unique<CGraphicsObject>("image");
    const Vector center{Attr::Float(element, "centerX"), Attr::Float(element, "centerY"), 0.0f};
    // Part pictures keep "/" in their paths: data paths always use forward slashes.
    picture->SetTexture(Attr::String(element, "texture"));
    part->SetId(Attr::String(element, "name"));
    // Kept as a plain pointer because the child list takes ownership on the next line;
    // OnChildRemoved clears it when the picture goes.
    part->image = picture.get();
    part->AddChild(std::move(picture));
    CClip* added = part.get();
    AddChild(std::move(part));
    parts.push_back(added);
    added->SetLayer(Attr::Int(element, "order"));

    for (pugi::xml_node child : element.children()) {
        if (child.type() != pugi::node_element || std::string_view(child.name()) == "movingPart") continue;
        SClipKeyframe key;
        key.time = Attr::Float(child, "time");
        key.position = {Attr::Float(child, "x"), Attr::Float(child, "y"), 0.0f};
        key.scale = {Attr::Float(child, "scaleX", 1.0f), Attr::Float(child, "scaleY", 1.0f), 0.0f};
        // The file gives radians: 1.5708 becomes about 90 degrees.
        key.rotation = Attr::Float(child, "angle") * kRadiansToDegrees;
        // Absent means opaque, as absent scales mean 1.
        key.alpha = Attr::Float(child, "alpha", 1.0f) * 255.0f;
        key.center = center;
        added->keyframes.push_back(key);
    }
}

void CClip::Play(bool fromStart)
{
    stopped = false;
    if (fromStart) currentTime = (animType == BackwardOnce || animType == BackwardLoop) ? duration : 0.0f;
    Evaluate(NormalisedTime());
}

void CClip::Stop()
{
    stopped = true;
    // The resting pose depends on the type: ForwardOnce and BackwardLoop rest at the end, the
    // others at the start.
    currentTime = (animType == ForwardOnce || animType == BackwardLoop) ? duration : 0.0f;
    // Runs before the pose is refreshed, so if the callback calls Play, the Evaluate below uses
    // the time Play has set.
    if (onStop) onStop();
    Evaluate(NormalisedTime());
}

int CClip::Update()
{
    CBaseObject::Update();
    if (!loaded || stopped) return 0;
    accumulator += speed * float(HasEngine() ? GetEngine().frameDelta : 0.0);
    // Whole steps are spent and the rest waits for the next frame: 0.08 s gives two steps and
    // leaves about 0.013 s. The stopped test ends the loop as soon as Stop is reached inside it.
    for (int steps = 0; accumulator > step && !stopped; ++steps) {
        if (steps == kMaxStepsPerUpdate) {
            // After too long a frame the remaining whole steps are dropped and only the fraction
            // is kept. An infinite value has no remainder, so it becomes zero.
            accumulator = std::isfinite(accumulator) ? std::fmod(accumulator, step) : 0.0f;
            break;
        }
        accumulator -= step;
        switch (animType) {
        case ForwardOnce:
        case ForwardLoop:
            currentTime += step;
            if (currentTime >= duration) {
                if (animType == ForwardLoop) currentTime = 0.0f;
                else Stop();
            }
            break;
        case PingPong:
            if (forward) {
                currentTime += step;
                if (currentTime >= duration) {
                    currentTime = duration;
                    forward = false;
                }
            } else {
                currentTime -= step;
                if (currentTime < 0.0f) {
                    currentTime = 0.0f;
                    forward = true;
                }
            }
            break;
        default: break; // backward types do not move in time
        }
        Evaluate(NormalisedTime());
    }
    return 0;
}

void CClip::Evaluate(float t)
{
    if (!keyframes.empty()) {
        const SClipKeyframe* prev = nullptr;
        // The search expects keyframes in ascending time. With keys at 0, 0.5 and 1 and t = 0.75,
        // prev is 0.5 and next is 1, so the pose is halfway between them. Before the first key or
        // after the last, prev and next are the same key and its pose is held.
        for (auto it = keyframes.rbegin(); it != keyframes.rend(); ++it)
            if (it->time < t) {
                prev = &*it;
                break;
            }
        const SClipKeyframe* next = nullptr;
        for (const SClipKeyframe& key : keyframes)
            if (key.time >= t) {
                next = &key;
                break;
            }
        if (!prev) prev = &keyframes.front();
        if (!next) next = &keyframes.back();

        SClipKeyframe pose = *prev;
        // Equal times would divide by zero in Lerp.
        if (prev != next && next->time != prev->time) {
            const auto lerp = [&](float a, float b) { return Lerp(a, b, t, prev->time, next->time); };
            pose.position = {lerp(prev->position.x, next->position.x), lerp(prev->position.y, next->position.y), 0};
            pose.scale = {lerp(prev->scale.x, next->scale.x), lerp(prev->scale.y, next->scale.y), 0};
            pose.rotation = lerp(prev->rotation, next->rotation);
            pose.alpha = lerp(prev->alpha, next->alpha);
        }
        SetPosition(pose.position);
        transform.scale = pose.scale;
        OnScaleChanged();
        UpdateWorldTransform();
        if (image) image->SetHotSpot(HS_CUSTOM, prev->center);
        SetRotation(pose.rotation);
        Color tinted = ownColor;
        // Clamped as a float: a huge value converted to int first would wrap to anything.
        const float opacity = std::isnan(pose.alpha) ? 255.0f : std::clamp(pose.alpha, 0.0f, 255.0f);
        const auto alpha = static_cast<uint32_t>(opacity);
        // Replaces only the top byte and keeps the clip's own colour: an alpha of 127.5 is cut to
        // 127, or 0x7F.
        tinted.argb = (tinted.argb & 0x00FFFFFFu) | (alpha << 24);
        SetColor(tinted, true);
    }
    // Parts get the same fraction, not their own time, which keeps the tree in step.
    for (CClip* part : parts) part->Evaluate(t);
}

void CClip::OnChildRemoved(CBaseObject* child)
{
    // Both pointers are borrowed from the child list, so they must be dropped here or Evaluate
    // would use a removed child.
    if (child == image) image = nullptr;
    std::erase(parts, child);
}

void CClip::LoadAttributes(const pugi::xml_node& element)
{
    // Comes first because loading sets animType to ForwardLoop and stopped to true, which would
    // undo the settings below.
    Load(Attr::String(element, "animation"), Attr::String(element, "path"));
    const int type = ParseAnimationType(Attr::String(element, "animType"));
    animType = type >= 0 ? type : ForwardOnce;
    if (Attr::Bool(element, "playFromStart")) stopped = false;
}

} // namespace Xal
