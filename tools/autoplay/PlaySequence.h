#pragma once

// --play-levels A-B: plays level A like --play-level, then goes on through the win window's
// "next" button level by level up to B, and after the last win presses "menu" and waits
// for the map; after level 45 it presses "next", skips the final comic and waits for the map.
// Every step is mouse input.

#include "tools/autoplay/PlaySession.h"

#include <memory>
#include <string>
#include <vector>

namespace autoplay {

class CPlaySequence {
public:
    // Frames the win window shows before its button is pressed (the stars grow in).
    static constexpr int kWindowFrames = 300;
    // Frames the map shows (it fades in) before it is dragged, and after.
    static constexpr int kMapFrames = 60;
    // The drag that scrolls the map back to its first levels: steps of kDragStep logical
    // pixels to the right, then a rest (no flick) before the button is let go.
    static constexpr int kDragSteps = 20;
    static constexpr float kDragStep = 20.0f;
    static constexpr int kDragRest = 10;

    CPlaySequence(int first, int last);

    // The input of this frame. Lines finished meanwhile (one per level) go to reports.
    std::vector<SScriptEvent> EventsFor(int frame, std::vector<std::string>& reports);
    bool IsDone() const { return state == State::Done; }

    // {"sequence":[first,last],"won_all":..,"levels_won":..,"on_map":..}, after the line of a level
    // left unfinished.
    std::string Report() const;

private:
    enum class State { Playing, WaitWindow, Clicking, WaitLevel, WaitComic, WaitMap, Dragging, Done };

    int first;
    int last;
    int level;
    int levelsWon = 0;
    int waited = 0;
    int clickStep = 0;
    int dragFrame = 0;
    bool onMap = false;
    State state = State::Playing;
    State afterClick = State::WaitLevel; // where a click leads
    SScriptEvent pointer;
    std::unique_ptr<CPlaySession> session;
};

} // namespace autoplay
