/*
 * Plays a numbered sequence of image files as a flipbook on one child view. Init turns a texture
 * path into a folder and extension and sets a half-open frame range, from startFrame up to but not
 * including endFrame. Update turns elapsed time into steps, AdvanceFrame moves currentFrame by the
 * animation type and runs the callbacks, and ShowFrame puts the matching file on the view.
 * LoadAttributes does the same setup from XML, so the range exists before a start frame is picked.
 */
#include "Engine/scene/AnimatedObject.h"

#include "Engine/core/Engine.h"
#include "Engine/core/Log.h"
#include "Engine/scene/GraphicsObject.h"
#include "Engine/core/XmlAttributes.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <pugixml.hpp>

namespace Xal {

CAnimatedObject::CAnimatedObject(std::string objectName) : CBaseObject(objectName)
{
    auto view = std::make_unique<CGraphicsObject>(objectName);
    // Taken before the move, which leaves view null. The child list owns the object; frameView
    // only points at it.
    frameView = view.get();
    AddChild(std::move(view));
}

void CAnimatedObject::DispatchEvent(Event event, CBaseObject* sender)
{
    // Nothing is handled here: the event goes up with its sender unchanged, and is dropped when
    // there is no parent.
    if (parent) parent->DispatchEvent(std::move(event), sender);
}

bool CAnimatedObject::IsContains(const Vector& point) { return frameView && frameView->IsContains(point); }

void CAnimatedObject::OnChildRemoved(CBaseObject* child)
{
    // Clears the pointer so that later frame changes and hit tests skip the view instead of using
    // a removed child.
    if (child == frameView) frameView = nullptr;
}

std::string CAnimatedObject::FramePath(int frame) const
{
    return basePath + "/" + std::to_string(frame) + extension;
}

int CAnimatedObject::InitialFrame() const
{
    // Backward types start at the last frame: a range of 5 up to 9 starts at 8.
    return (animType == BackwardOnce || animType == BackwardLoop) ? endFrame - 1 : startFrame;
}

void CAnimatedObject::Init(const std::string& texturePath, int frameCount, float frameInterval,
                           const std::string& typeName, int firstFrame)
{
    // A negative result keeps the type already set.
    if (const int type = ParseAnimationType(typeName); type >= 0) animType = type;
    const size_t dot = texturePath.rfind('.');
    const size_t slash = texturePath.rfind('/');
    // A dot counts as an extension only after the last slash: "a/b.png" gives frames "a/b/0.png",
    // "a/b/1.png", while "a.b/c" has no extension and gives "a.b/c/0".
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) {
        basePath = texturePath.substr(0, dot);
        extension = texturePath.substr(dot);
    } else {
        basePath = texturePath;
        extension.clear();
    }
    interval = frameInterval;
    // Held within bounds, so that no frame number wraps around and preloading never asks
    // for more files than an animation can have.
    startFrame = std::clamp(firstFrame, -kMaxFrameNumber, kMaxFrameNumber);
    const int count = std::clamp(frameCount, 0, kMaxAnimationFrames);
    if (startFrame != firstFrame || count < frameCount)
        Info("Animation %s: %d frames from frame %d pass the bounds (%d frames, numbers within %d either way); "
             "it has frames %d to %d",
             texturePath.c_str(), frameCount, firstFrame, kMaxAnimationFrames, kMaxFrameNumber, startFrame,
             startFrame + count - 1);
    endFrame = startFrame + count;
    elapsed = 0.0f;
    currentFrame = InitialFrame();
    ShowFrame();
}

void CAnimatedObject::Play()
{
    // Does not rewind: a finished animation replays from its beginning only if Stop is called
    // first.
    paused = false;
    finished = false;
}

void CAnimatedObject::Stop()
{
    paused = true;
    currentFrame = InitialFrame();
    ShowFrame();
}

void CAnimatedObject::PreloadFrames()
{
    if (!HasEngine()) return;
    // Each frame is taken through the resource manager (which decodes it) and given back
    // at once: it stays loaded until the next collection, which comes after scenes close.
    for (int frame = startFrame; frame < endFrame; ++frame)
        if (IResource* resource = GetEngine().resources->Get(FramePath(frame))) GetEngine().resources->Release(resource);
}

int CAnimatedObject::Update()
{
    // The base update runs even while the animation is paused or finished.
    CBaseObject::Update();
    if (finished || paused) return 0;
    elapsed += speed * float(HasEngine() ? GetEngine().frameDelta : 0.0);
    if (interval <= 0.0f) {
        // No interval would never let the loop below end: one frame per update instead.
        if (elapsed > 0.0f) {
            elapsed = 0.0f;
            AdvanceFrame();
        }
        return 0;
    }
    // Time left over carries to the next update: with an interval of 2, an elapsed 5 makes two
    // steps and leaves 1.
    for (int steps = 0; elapsed > interval && !finished; ++steps) {
        if (steps == kMaxStepsPerUpdate) {
            // Drops the whole intervals still owed but keeps the position within the current one.
            // An infinite value is reset, since fmod would make it NaN and no later comparison
            // would pass.
            elapsed = std::isfinite(elapsed) ? std::fmod(elapsed, interval) : 0.0f;
            break;
        }
        elapsed -= interval;
        AdvanceFrame();
    }
    return 0;
}

void CAnimatedObject::AdvanceFrame()
{
    switch (animType) {
    case ForwardOnce:
        // The last frame stays up for a full interval; finished is set by the step that would pass
        // it.
        if (++currentFrame >= endFrame) {
            finished = true;
            currentFrame = endFrame - 1;
        }
        break;
    case BackwardOnce:
        if (--currentFrame < startFrame) {
            finished = true;
            currentFrame = startFrame;
        }
        break;
    case ForwardLoop:
        if (++currentFrame >= endFrame) currentFrame = startFrame;
        break;
    case BackwardLoop:
        if (--currentFrame < startFrame) currentFrame = endFrame - 1;
        break;
    case PingPong:
        if (forward) {
            // The end frames show for two steps when the direction turns: frames 0 to 2 run 0, 1,
            // 2, 2, 1, 0, 0, 1.
            if (++currentFrame >= endFrame) {
                forward = false;
                currentFrame = endFrame - 1;
            }
        } else if (--currentFrame < startFrame) {
            forward = true;
            currentFrame = startFrame;
        }
        break;
    default: break;
    }
    // Callbacks run before the frame is shown, so a callback that calls Stop has its rewound frame
    // displayed.
    if (auto it = frameCallbacks.find(currentFrame); it != frameCallbacks.end() && it->second) it->second();
    if (auto it = nativeFrameCallbacks.find(currentFrame); it != nativeFrameCallbacks.end() && it->second) it->second();
    ShowFrame();
}

void CAnimatedObject::ShowFrame()
{
    if (endFrame <= startFrame || !frameView) return;
    frameView->SetTexture(FramePath(currentFrame));
    SetSize(frameView->GetSize());
    // A first element of -1 means no override; otherwise it is applied again at every frame
    // change.
    if (uvOverride[0] != -1.0f) frameView->SetUVRect(uvOverride);
}

void CAnimatedObject::LoadAttributes(const pugi::xml_node& element)
{
    Init(Attr::String(element, "texture"), Attr::Int(element, "frames"), Attr::Float(element, "interval"),
         Attr::String(element, "animType"), Attr::Int(element, "start_frame"));
    if (Attr::Bool(element, "play_from_start")) {
        // A random frame of the animation's own range (counting from frame 0 would run past
        // the last frame when the range does not start at 0).
        if (Attr::Bool(element, "randomStartFrame") && endFrame - startFrame >= 2) {
            // For a range of 5 up to 9 the remainder is 0 to 3, giving frames 5 to 8. Play leaves
            // currentFrame alone, so the choice holds.
            currentFrame = startFrame + std::rand() % (endFrame - startFrame);
            ShowFrame();
        }
        Play();
    }
}

} // namespace Xal
