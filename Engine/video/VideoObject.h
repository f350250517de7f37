#pragma once

#include "Engine/actions/ServiceActions.h"
#include "Engine/render/Texture.h"
#include "Engine/scene/GraphicsObject.h"

#include <functional>
#include <memory>
#include <string>

namespace Xal {

class CVideoClip;

// A picture whose texture is the current frame of a Theora clip. Frames come from the
// engine's video manager; Draw uploads the frame that is due. A clip without "opaque"
// carries its alpha in the right half of every frame, so only the left half is shown.
class CVideoObject : public CGraphicsObject, public IActionVideo {
public:
    using Callback = std::function<void(void*)>;

    explicit CVideoObject(std::string name = "UnnamedObject");
    ~CVideoObject() override;

    int Draw() override;
    void OnDeviceRestored() override;
    void LoadAttributes(const pugi::xml_node& element) override;

    void Open(const std::string& path, bool playFromStart, bool loop, bool destroyAtEnd, bool opaque);
    void Play();
    void Stop();

    float GetDuration() const override { return duration; }
    // What a play-video action asks of the element.
    void RestartAndPlay() override;
    void SetOnEnd(std::function<void()> onEnd) override;
    void SetDuration(float seconds) { duration = seconds; }
    // Called with data once the clip is done (every draw while it stays done, unless the
    // element is destroyed at the end).
    void SetCallback(Callback function, void* data);
    void SetMusic(const std::string& soundName) { music = soundName; }
    const std::string& GetMusic() const { return music; }

    CVideoClip* GetClip() const { return clip.get(); }
    CTexture* GetFrameTexture() const { return frameTexture.get(); }
    bool IsOpaque() const { return opaque; }
    const std::string& GetPath() const { return path; }

private:
    void UploadFrame();
    void ReleaseClip();
    bool MusicKnown() const;

    std::unique_ptr<CVideoClip> clip;
    float duration = 0.0f;
    std::unique_ptr<CTexture> frameTexture;
    bool opaque = false;
    bool destroyAtEnd = false;
    bool callbackArmed = false;
    Callback callback;
    void* callbackData = nullptr;
    std::string path;
    std::string music;
};

} // namespace Xal
