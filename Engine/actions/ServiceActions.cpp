/*
 * Actions that hold the queue for a time, play a sound or play a video. What they do happens once,
 * at Start, and the waiting is left to blockTime.
 */
#include "Engine/actions/ServiceActions.h"

#include "Engine/actions/ActionXml.h"
#include "Engine/core/Engine.h"

#include <pugixml.hpp>

namespace Xal {

bool CSleepAction::LoadFromXML(const pugi::xml_node& element)
{
    return ActionXml::Number(element, "time", 0.0f, blockTime);
}

CPlaySoundAction::CPlaySoundAction(std::string sound_, float blockTime_)
    : CBaseAction(blockTime_ < 0.0f ? 0.0f : blockTime_), sound(std::move(sound_))
{
}

bool CPlaySoundAction::LoadFromXML(const pugi::xml_node& element)
{
    float time = 0.0f;
    if (!ActionXml::Number(element, "time", 0.0f, time)) return false;
    sound = element.attribute("sound").as_string();
    blockTime = time < 0.0f ? 0.0f : time;
    return true;
}

void CPlaySoundAction::Start()
{
    CBaseAction::Start();
    if (HasEngine() && GetEngine().sound.Find(sound)) GetEngine().sound.Play(sound);
}

CPlayVideoAction::CPlayVideoAction(IActionVideo* video_, bool waitForEnd) : video(video_)
{
    if (!video || !waitForEnd) return;
    // The block time is only an upper limit, 6 for a clip of 3: the end handler calls Finish,
    // which sets released to let the queue go on sooner.
    blockTime = 2.0f * video->GetDuration();
    video->SetOnEnd([this] { Finish(); });
}

void CPlayVideoAction::Start()
{
    CBaseAction::Start();
    if (video) video->RestartAndPlay();
}

} // namespace Xal
