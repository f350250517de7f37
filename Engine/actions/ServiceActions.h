#pragma once

#include "Engine/actions/BaseAction.h"

#include <functional>
#include <string>

namespace Xal {

// Holds the queue for its time (its block time); does nothing itself.
class CSleepAction : public CBaseAction {
public:
    CSleepAction() = default;
    explicit CSleepAction(float time) : CBaseAction(time) {}
    bool LoadFromXML(const pugi::xml_node& element) override;
};

// Plays a sound of the sound manager at Start; an unknown name plays nothing. With a block
// time the queue waits that long.
class CPlaySoundAction : public CBaseAction {
public:
    CPlaySoundAction() = default;
    CPlaySoundAction(std::string sound, float blockTime);
    bool LoadFromXML(const pugi::xml_node& element) override;
    void Start() override;

    std::string sound;
};

// What a video action needs of a video element.
class IActionVideo {
public:
    virtual float GetDuration() const = 0;
    // From the first frame, playing.
    virtual void RestartAndPlay() = 0;
    // Called once when the clip ends; none clears it.
    virtual void SetOnEnd(std::function<void()> onEnd) = 0;

protected:
    ~IActionVideo() = default;
};

// Restarts and plays a video. Waiting for its end holds the queue until the video reports
// the end (at most twice its length).
class CPlayVideoAction : public CBaseAction {
public:
    CPlayVideoAction(IActionVideo* video, bool waitForEnd);
    void Start() override;
    // Lets the queue go on.
    void Finish() override { released = true; }

    IActionVideo* video = nullptr; // not owned
};

} // namespace Xal
