#pragma once

// What a quick, sensible player clicks next in a level: read from the game's state, never
// acted on directly (the caller turns the choice into mouse input).

#include "Engine/core/Types.h"

#include <optional>
#include <set>
#include <string>

namespace Xal {
class CBaseObject;
}

namespace velkar {
class CBasePathObject;
class CSceneVelkar;
} // namespace velkar

namespace autoplay {

struct SClickTarget {
    Xal::Vector at;   // logical screen point, origin at the centre
    std::string what; // the clicked element, for the log
    bool hold = false; // pressed and then dragged: the button stays down until told
    const velkar::CBasePathObject* object = nullptr; // the road object aimed at, if any
};

// Road objects whose clicks keep landing on something drawn over them (a booster button, a
// house's picture): a player stops trying those and picks another.
using Unclickable = std::set<const velkar::CBasePathObject*>;

// The button of a trophy or booster announcement while one shows; the start catcher while
// the level waits for its first click; then a ready bonus or booster; then the road object whose order best advances the
// remaining goals and can be placed now; none while nothing is worth a click.
// useBoosts: spends bonuses and clicks ready boosters that would act, while workers are busy.
std::optional<SClickTarget> ChooseClick(velkar::CSceneVelkar& scene, bool useBoosts = true,
                                        const Unclickable* unclickable = nullptr);
// A bonus of the bar or a booster of the booster bar worth clicking now, if any.
std::optional<SClickTarget> ReadyBoost(const velkar::CSceneVelkar& scene);
// A click the running dialog or the shown tutorial step asks for: the dialog to hurry its
// balloon; in a step, the object inside its click area, else a click to continue, else its
// close button (and the confirmation's yes). wait: nothing to click, but nothing else either
// (a balloon leaving, a step still opening or due).
std::optional<SClickTarget> DialogOrTutorialClick(velkar::CSceneVelkar& scene, bool& wait);

// While a cut scene plays over the level: its skip button, then the question's "yes"; an
// empty name while neither can be clicked yet; none without a cut scene.
std::optional<SClickTarget> CutSceneSkip(const velkar::CSceneVelkar& scene);
// The close button of a trophy or booster announcement open over the level, if any.
std::optional<SClickTarget> AnnouncementClose(const velkar::CSceneVelkar& scene);

// How much an order on the object advances the level's remaining goals; 0 for nothing.
// Houses count when a goal wants them built or their goods, the main house when a second
// worker would share many remaining orders; piles also count for a wanted house they pay.
int OrderValue(const velkar::CSceneVelkar& scene, const velkar::CBasePathObject& object);

// The middle of an object's picture on the screen.
Xal::Vector PictureCentre(const Xal::CBaseObject& object);

} // namespace autoplay
