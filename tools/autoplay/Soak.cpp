/*
 * Replays a range of levels over and over and watches whether resources pile up. Each loop runs a
 * CPlaySequence to its end on the map, where VisitMap takes the measurements, then clicks the
 * first level's marker and starts a new sequence once that level is open. The first visit sets the
 * baseline that later ones are compared with. A text in failure ends the run and goes into the
 * final report.
 */
#include "tools/autoplay/Soak.h"

#include "Engine/core/Engine.h"
#include "Engine/core/Log.h"
#include "Engine/render/TextureResource.h"
#include "Game/level/scene/SceneVelkar.h"
#include "Game/map/SceneMap.h"
#include "tools/autoplay/PlayChooser.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <unistd.h>

namespace autoplay {

namespace {

// The second field of statm is the resident size in pages, hence the page size. If the file cannot
// be read the result is 0.
double ResidentMib()
{
    std::ifstream statm("/proc/self/statm");
    size_t pages = 0, resident = 0;
    statm >> pages >> resident;
    return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// Takes its own copy because nth_element reorders the values. For 200 values it picks index 198 of
// the sorted order, and for a single value that value; no values give 0.
double Percentile99(std::vector<double> values)
{
    if (values.empty()) return 0.0;
    const size_t at = std::min(values.size() - 1, values.size() * 99 / 100);
    std::nth_element(values.begin(), values.begin() + long(at), values.end());
    return values[at];
}

} // namespace

// The steady clock keeps the run's length independent of changes to the system time. Half a minute
// becomes 30000 milliseconds.
CSoak::CSoak(int first, int last, double minutes)
    : first(first), last(last), started(std::chrono::steady_clock::now()),
      sequence(std::make_unique<CPlaySequence>(first, last))
{
    end = started + std::chrono::milliseconds(long(minutes * 60000.0));
}

// Call it once per loop and only with the map open, so that the counts of different loops describe
// the same scene.
void CSoak::VisitMap(Xal::CEngine& engine, std::vector<std::string>& reports)
{
    ++loops;
    size_t textureCount = 0;
    engine.resources->ForEach([&](const Xal::IResource& resource) {
        const auto* texture = dynamic_cast<const Xal::CTextureResource*>(&resource);
        // Only resources that hold a texture at this moment count; an entry without one is passed
        // over.
        if (texture && texture->info.texture) ++textureCount;
    });
    // Sounds of the loaded lists, and the tunes and ambience playing (a click or a fanfare
    // may still be fading out when the map opens).
    const size_t soundCount = engine.sound.SoundCount();
    const size_t playing = engine.sound.LoopsPlaying();
    const double rss = ResidentMib();
    // The first loop has already loaded what the levels and the map need, so its numbers serve as
    // the baseline and loading is not mistaken for growth.
    if (loops == 1) {
        firstLoopRssMib = rss;
        textures = textureCount;
        sounds = soundCount;
        sourcesPlaying = playing;
    } else if (textureCount != textures || soundCount != sounds || playing != sourcesPlaying) {
        // Any difference counts, fewer as well as more. Memory is not tested here, only reported,
        // and the line for this loop is still written.
        failure = "the counts on the map changed";
    }
    lastRssMib = rss;
    const double minutes = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count() / 60.0;
    char line[256];
    std::snprintf(line, sizeof line,
                  "{\"soak_loop\":%d,\"minutes\":%.2f,\"rss_mib\":%.1f,\"textures\":%zu,\"sounds\":%zu,"
                  "\"loops_playing\":%zu,\"frames\":%zu,\"frame_ms_p99\":%.3f}",
                  loops, minutes, rss, textureCount, soundCount, playing, frameMs.size(), Percentile99(frameMs));
    reports.push_back(line);
    // Emptied so that the next line's frame count and percentile cover one loop alone.
    frameMs.clear();
}

std::vector<SScriptEvent> CSoak::EventsFor(Xal::CEngine& engine, int frame, std::vector<std::string>& reports)
{
    std::vector<SScriptEvent> events;
    switch (state) {
    case State::Sequence:
        events = sequence->EventsFor(frame, reports);
        if (!sequence->IsDone()) break;
        reports.push_back(sequence->Report());
        // A sequence can also finish away from the map, and there is then no marker to click for
        // another loop.
        if (!game::CSceneMap::Current()) {
            failure = "a level of the loop was not won";
            state = State::Done;
            break;
        }
        VisitMap(engine, reports);
        // Two loops at least: growth is measured from the end of the first.
        if (!failure.empty() || (loops >= 2 && std::chrono::steady_clock::now() >= end)) {
            // The time is checked only between loops, so a loop under way at the deadline is still
            // played to its end.
            state = State::Done;
            break;
        }
        state = State::Clicking;
        clicks = 0;
        clickStep = 0;
        break;
    case State::Clicking: {
        const game::CSceneMap* map = game::CSceneMap::Current();
        // The sequence ends by dragging the map back toward its first levels, which is what brings
        // this marker into reach.
        const Xal::CBaseObject* marker = map ? map->LevelButton(first) : nullptr;
        if (!marker) {
            failure = "the map shows no marker of the first level";
            state = State::Done;
            break;
        }
        // Two moves (the first may only take the mouse off what it was over), down, up.
        const Xal::Vector at = PictureCentre(*marker);
        // The position is read anew on each of the four frames, so the click follows a marker that
        // moves with the map.
        SScriptEvent event;
        event.frame = frame;
        event.x = at.x;
        event.y = at.y;
        if (clickStep == 2) event.kind = SScriptEvent::Kind::Down;
        if (clickStep == 3) event.kind = SScriptEvent::Kind::Up;
        events.push_back(event);
        if (++clickStep == 4) {
            ++clicks;
            waited = 0;
            state = State::WaitLevel;
        }
        break;
    }
    case State::WaitLevel: {
        const velkar::CSceneVelkar* scene = velkar::CSceneVelkar::Current();
        // The map has to be gone too: a level scene alone does not yet mean that the change is
        // complete.
        if (scene && !game::CSceneMap::Current() && scene->GetLevel() == first) {
            sequence = std::make_unique<CPlaySequence>(first, last);
            state = State::Sequence;
            break;
        }
        const game::CSceneMap* map = game::CSceneMap::Current();
        // waited goes up on every call, even while the map is leaving, but a leaving map puts off
        // both another click and the failure.
        if (++waited < kClickFrames || (map && map->IsLeaving())) break;
        // With the map still there and clicks left, the marker is clicked again. Otherwise the
        // wait stretches to ten times kClickFrames, counted from the last click, before it is
        // called a failure.
        if (!map || clicks >= kMaxClicks) {
            if (waited < kClickFrames * 10) break; // the game scene is still opening
            failure = "level " + std::to_string(first) + " did not start from the map";
            state = State::Done;
            break;
        }
        // The first click only chose the level when another one was lit.
        clickStep = 0;
        state = State::Clicking;
        break;
    }
    case State::Done:
        break;
    }
    return events;
}

// The texture and sound counts are those of the first loop, and growth is 0 when only one loop was
// measured. The failure text goes into the JSON unescaped, so a new one must contain no quotes or
// backslashes; an empty one means no check failed.
std::string CSoak::Report() const
{
    char text[320];
    std::snprintf(text, sizeof text,
                  "{\"soak\":{\"levels\":[%d,%d],\"loops\":%d,\"rss_first_loop_mib\":%.1f,\"rss_last_loop_mib\":%.1f,"
                  "\"growth_after_first_loop_mib\":%.1f,\"textures\":%zu,\"sounds\":%zu,\"failure\":\"%s\"}}",
                  first, last, loops, firstLoopRssMib, lastRssMib, lastRssMib - firstLoopRssMib, textures, sounds,
                  failure.c_str());
    return text;
}

} // namespace autoplay
