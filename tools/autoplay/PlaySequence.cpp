/*
 * Chains play sessions over a range of levels by feeding mouse events to the game, one step per
 * frame. A state machine passes from playing a level to its win window, then to the next level or,
 * after the last one, to the map, which it finally drags. Clicks share one path: a state stores
 * the point in pointer and the state to return to in afterClick, and Clicking spends four frames
 * on it. EventsFor has to be called once a frame, since the waits count calls.
 */
#include "tools/autoplay/PlaySequence.h"

#include "Engine/core/Log.h"
#include "Game/level/scene/SceneVelkar.h"
#include "Game/level/windows/WinWindow.h"
#include "Game/map/SceneMap.h"
#include "tools/autoplay/PlayChooser.h"

#include <algorithm>
#include <cstdio>

namespace autoplay {

// The first session exists from the start, so Playing and Report can use it without a check.
CPlaySequence::CPlaySequence(int first, int last)
    : first(first), last(last), level(first), session(std::make_unique<CPlaySession>(first))
{
}

std::vector<SScriptEvent> CPlaySequence::EventsFor(int frame, std::vector<std::string>& reports)
{
    std::vector<SScriptEvent> events;
    velkar::CSceneVelkar* scene = velkar::CSceneVelkar::Current();
    switch (state) {
    case State::Playing:
        events = session->EventsFor(scene, frame);
        // A session is done only after its level has shown as won for kWonFrames calls. A level
        // that is never won therefore stays in Playing, and Report adds its line.
        if (!session->IsDone()) break;
        reports.push_back(session->Report(scene));
        if (!scene || !IsWon(*scene)) {
            state = State::Done;
            break;
        }
        ++levelsWon;
        state = State::WaitWindow;
        waited = 0;
        break;
    case State::WaitWindow: {
        const Xal::CBaseObject* window = scene ? scene->GetChild(velkar::CWinWindow::kName, false) : nullptr;
        // The counter moves only while the window is visible, because the tests before it end the
        // expression early. A visible window also proves the scene is not null for the code below.
        if (!window || !window->IsVisible() || ++waited < kWindowFrames) break;
        // A trophy the win earned is announced over the win window: its button first.
        if (const auto announcement = AnnouncementClose(*scene)) {
            pointer.kind = SScriptEvent::Kind::Move;
            pointer.x = announcement->at.x;
            pointer.y = announcement->at.y;
            Xal::Info("playtester: frame %d: click on %s's close button", frame, announcement->what.c_str());
            clickStep = 0;
            // Back to the same wait: the full kWindowFrames pass again before the win window's own
            // button is tried, which leaves time for another announcement.
            afterClick = State::WaitWindow;
            state = State::Clicking;
            waited = 0;
            break;
        }
        // After the campaign's last level "next" plays the final comic, which then opens the map.
        const bool finale = level == last && level == velkar::CSceneVelkar::kLastLevel;
        // For levels 3 to 5, levels 3 and 4 press "next" and level 5 presses "menu".
        const char* choice = level < last || finale ? "next" : "menu";
        const Xal::CBaseObject* button = window->GetChild(choice, true);
        if (!button) {
            Xal::Info("playtester: the win window has no \"%s\" button", choice);
            state = State::Done;
            break;
        }
        pointer.kind = SScriptEvent::Kind::Move;
        const Xal::Vector at = PictureCentre(*button);
        pointer.x = at.x;
        pointer.y = at.y;
        Xal::Info("playtester: frame %d: click on the win window's %s at (%.0f, %.0f)", frame, choice, double(at.x),
                  double(at.y));
        clickStep = 0;
        afterClick = level < last ? State::WaitLevel : finale ? State::WaitComic : State::WaitMap;
        state = State::Clicking;
        // Falls through so that the first move goes out in this very frame.
        [[fallthrough]];
    }
    case State::Clicking: {
        // Two moves (the first may only take the mouse off what it was over), down, up.
        SScriptEvent event = pointer;
        // The stored pointer stays a Move and only the copy changes kind, so steps 0 and 1 send
        // moves, step 2 the press and step 3 the release.
        event.frame = frame;
        if (clickStep == 2) event.kind = SScriptEvent::Kind::Down;
        if (clickStep == 3) event.kind = SScriptEvent::Kind::Up;
        events.push_back(event);
        if (++clickStep == 4) state = afterClick;
        // Whatever state follows the click starts its wait from zero.
        waited = 0;
        break;
    }
    case State::WaitLevel:
        // The level just won may still be the current scene for a while, so the number has to
        // match before a new session starts.
        if (scene && scene->GetLevel() == level + 1) {
            ++level;
            session = std::make_unique<CPlaySession>(level);
            state = State::Playing;
        }
        break;
    case State::WaitComic: {
        // The final comic is skipped by its button and "yes", as a player in a hurry would.
        if (game::CSceneMap::Current() || !scene) {
            state = State::WaitMap;
            waited = 0;
            break;
        }
        const std::optional<SClickTarget> skip = CutSceneSkip(*scene);
        // No cut scene and one whose buttons cannot be clicked yet are treated alike: look again
        // next frame.
        if (!skip || skip->what.empty()) break;
        pointer.kind = SScriptEvent::Kind::Move;
        pointer.x = skip->at.x;
        pointer.y = skip->at.y;
        Xal::Info("playtester: frame %d: click on the final comic's %s", frame, skip->what.c_str());
        clickStep = 0;
        // Returns here after the click, so the skip button and then the "yes" are handled by the
        // same code.
        afterClick = State::WaitComic;
        state = State::Clicking;
        break;
    }
    case State::WaitMap:
        // Frames without a map are not counted.
        if (game::CSceneMap::Current() && ++waited >= kMapFrames) {
            onMap = true;
            state = State::Dragging;
            dragFrame = 0;
        }
        break;
    case State::Dragging: {
        // The map scrolls to the next open level; a drag to the right brings the levels just
        // played back into view.
        SScriptEvent event;
        event.frame = frame;
        // The pointer rests at -300 through dragFrame 2, is at -280 on 3 and reaches 100 on 22.
        // The press comes on 1 and the release on 32, after ten frames at rest.
        event.x = -300.0f + kDragStep * float(std::min(std::max(dragFrame - 2, 0), kDragSteps));
        if (dragFrame == 1) event.kind = SScriptEvent::Kind::Down;
        if (dragFrame == kDragSteps + 2 + kDragRest) event.kind = SScriptEvent::Kind::Up;
        events.push_back(event);
        // Keeps going for kMapFrames after the release, so the last event is sent on dragFrame 92.
        if (++dragFrame > kDragSteps + 2 + kDragRest + kMapFrames) state = State::Done;
        break;
    }
    case State::Done:
        break;
    }
    return events;
}

// For levels 3 to 5, won_all needs levelsWon to be 3. on_map asks for the map to be current now as
// well as having been reached earlier.
std::string CPlaySequence::Report() const
{
    // A level still being played when the frames ran out gets its line too.
    const std::string unfinished =
        state == State::Playing ? session->Report(velkar::CSceneVelkar::Current()) + "\n" : std::string();
    char text[160];
    std::snprintf(text, sizeof text, "{\"sequence\":[%d,%d],\"won_all\":%s,\"levels_won\":%d,\"on_map\":%s}", first, last,
                  levelsWon == last - first + 1 ? "true" : "false", levelsWon,
                  onMap && game::CSceneMap::Current() ? "true" : "false");
    return unfinished + text;
}

} // namespace autoplay
