#pragma once

// What the playtester clicks to make a booster in the craft window and wear it: a booster
// recipe it has learnt and can pay for with what no goal wants, and a booster it made that
// it does not wear yet. Read from the game's state, never acted on directly.

#include "tools/autoplay/PlayChooser.h"

namespace autoplay {

// The next click of that plan (the HUD's craft button, a profession, a recipe, the character
// page, the booster, its place, the close button), or none when there is nothing to make or
// wear.
std::optional<SClickTarget> CraftClick(velkar::CSceneVelkar& scene);

} // namespace autoplay
