#pragma once

#include "Engine/scene/AnimationType.h"
#include "Engine/scene/BaseObject.h"

#include <array>
#include <functional>
#include <map>
#include <string>

namespace Xal {

class CGraphicsObject;

// A frame-by-frame animation whose frames are separate image files (base path, "/",
// frame number, extension), shown through one sprite child that only swaps its texture.
class CAnimatedObject : public CBaseObject {
public:
    using FrameCallback = std::function<void()>;

    explicit CAnimatedObject(std::string name = "UnnamedObject");

    void DispatchEvent(Event event, CBaseObject* sender) override;
    bool IsContains(const Vector& point) override;
    int Update() override;
    void LoadAttributes(const pugi::xml_node& element) override;
    void OnChildRemoved(CBaseObject* child) override;
    virtual float GetSpeed() const { return speed; }
    virtual void SetSpeed(float value) { speed = value; }

    // texturePath names the frames: "images/fire.png" means "images/fire/<n>.png".
    // An unknown type name keeps the current type.
    void Init(const std::string& texturePath, int frameCount, float frameInterval, const std::string& typeName,
              int firstFrame);
    void Play();
    void Pause() { paused = true; }
    void Stop();
    void SetCallback(int frame, FrameCallback callback) { frameCallbacks[frame] = std::move(callback); }
    void AddFrameCallback(int frame, FrameCallback callback) { nativeFrameCallbacks[frame] = std::move(callback); }
    // Loads every frame now so that playback never waits for a file.
    void PreloadFrames();
    // Forces this texture rectangle on every frame; a first value of -1 turns it off.
    void SetUVOverride(const std::array<float, 4>& rect) { uvOverride = rect; }

    int GetCurrentFrame() const { return currentFrame; }
    bool IsFinished() const { return finished; }
    bool IsPaused() const { return paused; }
    int GetAnimType() const { return animType; }
    std::string FramePath(int frame) const;
    CGraphicsObject* FrameView() const { return frameView; }

private:
    int InitialFrame() const;
    void AdvanceFrame();
    void ShowFrame();

    float speed = 1.0f;
    CGraphicsObject* frameView = nullptr; // owned as a child; none once it was removed
    int currentFrame = 0;
    int endFrame = 0;
    float interval = 0.0f;
    float elapsed = 0.0f;
    int startFrame = 0;
    bool paused = true;
    std::string basePath;
    std::string extension;
    int animType = ForwardOnce;
    bool finished = true;
    bool forward = true;
    std::array<float, 4> uvOverride{-1, 0, 0, 0};
    std::map<int, FrameCallback> frameCallbacks;
    std::map<int, FrameCallback> nativeFrameCallbacks;
};

} // namespace Xal
