#pragma once

namespace Xal {
class CEngine;
}

namespace velkar {

// Registers the game's scenes and extra screen-element types by name.
void RegisterGame(Xal::CEngine& engine);

} // namespace velkar
