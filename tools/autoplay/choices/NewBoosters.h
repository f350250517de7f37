#pragma once

// A booster announced by a level script ("g_BoostersManager:ShowNewBooster") opens the
// character page of the workshop over the level when its window is closed. A quick player
// puts the new booster on (when he plays with boosters at all) and closes the page, so that
// the story or the level behind it can go on.

#include "tools/autoplay/PlayChooser.h"

namespace autoplay {

// The next click on that page (the character tab, the booster, its place, "close"), or none
// when the workshop is not open over the story or the start of the level.
std::optional<SClickTarget> NewBoosterPageClick(velkar::CSceneVelkar& scene, bool useBoosts);

} // namespace autoplay
