#pragma once

// A booster announced during a level opens the workshop on its character page. A player who
// does not use boosters closes it and plays on.

#include "tools/autoplay/PlayChooser.h"

#include <optional>

namespace autoplay {

// The workshop's close button while the workshop is open and settled; none otherwise.
std::optional<SClickTarget> WorkshopClose(const velkar::CSceneVelkar& scene);

} // namespace autoplay
