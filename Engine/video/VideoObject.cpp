/*
 * Shows a clip as the texture of a mesh and keeps a named sound in step with it. Open reads the
 * whole file into memory, has the video manager make a clip and uploads its first frame. After
 * that each Draw takes the frame that is due, uploads it and pops it from the queue. When Open
 * fails, clip stays null, and Play, Stop and Draw then do nothing.
 */
#include "Engine/video/VideoObject.h"

#include "Engine/core/Engine.h"
#include "Engine/core/Log.h"
#include "Engine/core/XmlAttributes.h"
#include "Engine/video/DataSource.h"
#include "Engine/video/VideoManager.h"

#include <pugixml.hpp>

namespace Xal {

namespace {

// How much of the queue Play and Stop wait for, and for how long at most.
constexpr float kCacheRatio = 0.5f;
constexpr float kCacheWaitSeconds = 1.0f;

} // namespace

CVideoObject::CVideoObject(std::string objectName) : CGraphicsObject(std::move(objectName)) {}

CVideoObject::~CVideoObject() { ReleaseClip(); }

void CVideoObject::ReleaseClip()
{
    clip.reset();
    frameTexture.reset();
}

bool CVideoObject::MusicKnown() const
{
    return !music.empty() && HasEngine() && GetEngine().sound.Find(music) != nullptr;
}

void CVideoObject::LoadAttributes(const pugi::xml_node& element)
{
    music = Attr::String(element, "music");
    Open(Attr::String(element, "video"), Attr::Bool(element, "play_from_start"), Attr::Bool(element, "loop"),
         Attr::Bool(element, "destroy_at_end"), Attr::Bool(element, "opaque"));
}

void CVideoObject::Open(const std::string& videoPath, bool playFromStart, bool loop, bool atEndDestroy, bool isOpaque)
{
    opaque = isOpaque;
    path = videoPath;
    destroyAtEnd = atEndDestroy;
    // Done before any early return, so a failed Open does not leave the old clip showing. It also
    // gives the old clip's pixels back before the new one asks for its share of the budget.
    ReleaseClip();
    if (!HasEngine() || !GetEngine().videoManager.IsRunning()) return;
    CEngine& engine = GetEngine();

    SFileData file = engine.files->ReadFile(path, "rb");
    if (file.missing) Info("Error: no such file - %s", path.c_str());
    std::string refusal;
    clip = engine.videoManager.createVideoClip(std::make_unique<TheoraMemoryDataSource>(std::move(file.data)), &refusal);
    if (!clip) {
        // A missing file was reported above, so it gets no second message here.
        if (!refusal.empty()) Info("Video %s: %s; it is not played", path.c_str(), refusal.c_str());
        else if (!file.missing) Info("Video is not a Theora clip this player reads: %s", path.c_str());
        return;
    }
    clip->setAutoRestart(loop);
    duration = clip->getDuration();
    // Without opaque the right half of the frame is alpha: a clip 1024 wide makes an element 512
    // wide.
    const float width = float(opaque ? clip->getWidth() : clip->getWidth() / 2);
    TakeSize(width, float(clip->getHeight()));
    Info("Video size: %d %d", clip->getWidth(), clip->getHeight());

    // The clip's constructor has already decoded this frame and it is due at time 0, so a picture
    // is there before the first Draw. Upload comes before pop because popping frees the slot for a
    // worker.
    if (clip->getNextFrame()) {
        UploadFrame();
        clip->popFrame();
    }
    if (!playFromStart) {
        // A new clip starts out running, so only the other case needs a call. The texture uploaded
        // above stays as the still picture.
        clip->stop();
    } else if (MusicKnown()) {
        engine.sound.Stop(music);
        engine.sound.Play(music);
    }
}

void CVideoObject::Play()
{
    if (!clip) return;
    clip->play();
    // The music starts only after two of the four frames are ready or a second has passed. The
    // clip's timer does not move during the wait, as only the manager's Update advances it.
    clip->waitForCache(kCacheRatio, kCacheWaitSeconds);
    if (MusicKnown()) GetEngine().sound.Play(music);
}

void CVideoObject::Stop()
{
    if (!clip) return;
    clip->stop();
    clip->waitForCache(kCacheRatio, kCacheWaitSeconds);
    if (MusicKnown()) GetEngine().sound.Stop(music);
}

void CVideoObject::OnDeviceRestored()
{
    if (clip && !music.empty() && clip->isPaused() && MusicKnown()) GetEngine().sound.Pause(music);
    CGraphicsObject::OnDeviceRestored();
}

void CVideoObject::RestartAndPlay()
{
    // Play alone would resume from the current position; Stop is what sends the clip back to its
    // first frame.
    Stop();
    Play();
}

void CVideoObject::SetOnEnd(std::function<void()> onEnd)
{
    // An empty function wrapped in the lambda below would count as a set callback, and calling it
    // would throw std::bad_function_call.
    if (!onEnd) {
        SetCallback(nullptr, nullptr);
        return;
    }
    SetCallback([onEnd = std::move(onEnd)](void*) { onEnd(); }, nullptr);
}

void CVideoObject::SetCallback(Callback function, void* data)
{
    callback = std::move(function);
    callbackData = data;
    callbackArmed = static_cast<bool>(callback);
}

void CVideoObject::UploadFrame()
{
    // Leaves the frame in the queue; the caller pops it once the pixels have been uploaded.
    const SVideoFrame* frame = clip->getNextFrame();
    if (!frame || !HasEngine()) return;
    CRender& render = GetEngine().render;
    if (opaque) render.CreateTextureFromPixels(frame->pixels, 3, frame->width, frame->height, frameTexture);
    else render.CreateTextureFromSplitAlpha(frame->pixels, frame->width, frame->height, frameTexture);
}

int CVideoObject::Draw()
{
    if (!visible || !clip) return 0;
    bool callBack = false;
    if (clip->isDone()) {
        if (destroyAtEnd) {
            // Called before the release, so the callback can still reach the clip. Afterwards the
            // element is invisible and has no clip, so later draws return at once and the call is
            // not repeated.
            if (callbackArmed) callback(callbackData);
            ReleaseClip();
            visible = false;
            return 0;
        }
        // Held back until the picture is drawn, so that the callback is the last step to use this
        // object in the draw.
        callBack = callbackArmed;
    } else if (clip->getNextFrame()) {
        UploadFrame();
        clip->popFrame();
    }
    // When no new frame was due, the texture from an earlier draw is shown again.
    if (frameTexture && HasEngine()) {
        RebuildIfDirty();
        CRender& render = GetEngine().render;
        render.SetBlendMode(CRender::kBlendNormal);
        render.SetTextureWrap(false);
        render.DrawMesh(frameTexture.get(), mesh);
    }
    CBaseObject::Draw();
    if (callBack) callback(callbackData);
    return 0;
}

} // namespace Xal
