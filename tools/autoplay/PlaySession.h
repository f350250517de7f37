#pragma once

// --play-level: plays the level being shown like a quick player, by mouse input only, and
// reports the result as one JSON line.

#include "tools/autoplay/InputScript.h"
#include "tools/autoplay/MinigamePlayer.h"
#include "tools/autoplay/PlayChooser.h"

#include <map>
#include <string>
#include <vector>

namespace velkar {
class CSceneVelkar;
}

namespace autoplay {

// Seconds as a JSON number with one decimal, or null when the time is not a number.
std::string JsonSeconds(float seconds);

class CPlaySession {
public:
    // Frames between the end of one click and the next choice (the game answers the click
    // and the mouse may rest a moment).
    static constexpr int kClickRest = 6;
    // Frames the won level keeps running (the workers settle) before the session ends.
    static constexpr int kWonFrames = 60;
    // Clicks in a row on one road object that leave it unordered before the player gives up on it.
    static constexpr int kClicksBeforeGivingUp = 4;
    static constexpr int kRepeatFrames = 30;
    // Frames before an object given up on is tried again (ten seconds at the default step).
    static constexpr int kRetryFrames = 600;

    // useBoosts: the player spends bonuses and boosters as they come; skipMinigames: a minigame
    // the level opens is skipped once it lets the player, not solved.
    explicit CPlaySession(int level, bool useBoosts = true, bool skipMinigames = false)
        : level(level), useBoosts(useBoosts), minigames(skipMinigames)
    {
    }

    // The input of this frame: two moves onto the chosen picture, then button down, then up.
    std::vector<SScriptEvent> EventsFor(velkar::CSceneVelkar* scene, int frame);
    bool IsDone() const { return done; }
    int Clicks() const { return clicks; }

    // {"level":..,"won":..,"seconds_used":..,"time_limit":..,"stars":..,"clicks_placed":..,
    //  "clicks_refused":..,"refusals":{reason:count},"bonuses_used":..,"boosters_used":..,"crafted":..,
    //  "minigames_solved":..,"minigames_skipped":..,"differences_found":..,"ship_checkpoints":..}
    std::string Report(const velkar::CSceneVelkar* scene) const;

private:
    int level;
    bool useBoosts;
    int step = 0; // 0 choose and move, 1 move again, 2 press, 3 release, 4 drag until let go
    bool holding = false;
    int rest = 0;
    int wonFor = 0;
    int clicks = 0;
    bool done = false;
    SScriptEvent pending;
    CMinigamePlayer minigames;
    // The road object of the last click and how many clicks in a row went to it.
    const velkar::CBasePathObject* lastObject = nullptr;
    int lastObjectFrame = 0;
    int sameObjectClicks = 0;
    Unclickable unclickable;
    std::map<const velkar::CBasePathObject*, int> givenUpAt; // the frame each was given up on
};

// Whether the level scene shows the level as won, and its stars.
bool IsWon(const velkar::CSceneVelkar& scene, int* stars = nullptr);

} // namespace autoplay
