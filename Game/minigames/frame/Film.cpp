/*
 * Plays a video and tells the puzzle when it has run its length, counted in frame time from Start.
 * OpenFilm has to come first; after that Start arms the callback, Update counts and fires it, and
 * Halt drops it.
 */
#include "Game/minigames/frame/Film.h"

#include "Engine/actions/BaseAction.h"
#include "Engine/core/Log.h"

#include <algorithm>

namespace velkar {

void CFilm::OpenFilm(const std::string& path, bool loop, bool opaque)
{
    Open(path, false, loop, false, opaque);
    looped = loop;
    if (IsStandIn()) Xal::Info("Film %s cannot be played; a short fade stands in for it", path.c_str());
    SetVisible(false);
}

void CFilm::Start(std::function<void()> end)
{
    onEnd = std::move(end);
    played = 0.0f;
    running = true;
    SetVisible(true);
    SetColor(Xal::Color(255, 255, 255, 255));
    Stop(); // back to the first frame
    Play();
}

void CFilm::Halt()
{
    running = false;
    onEnd = nullptr;
    Stop();
    SetVisible(false);
}

float CFilm::Length() const { return IsStandIn() ? kStandInSeconds : GetDuration(); }

int CFilm::Update()
{
    const int result = CVideoObject::Update();
    if (!running || (looped && !IsStandIn())) return result;
    played += Xal::FrameTime();
    if (IsStandIn()) {
        // After 0.1 s of the 0.4 s, left is 0.75 and the alpha 191.
        const float left = std::max(0.0f, 1.0f - played / kStandInSeconds);
        SetColor(Xal::Color(uint8_t(255.0f * left), 255, 255, 255));
    }
    if (played >= Length()) {
        running = false;
        // The end may start this film again or destroy the puzzle: nothing of ours after it.
        std::function<void()> end = std::move(onEnd);
        onEnd = nullptr;
        if (end) end();
    }
    return result;
}

} // namespace velkar
