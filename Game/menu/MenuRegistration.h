#pragma once

namespace Xal {
class CEngine;
}

namespace game {

// Registers the splash, preloader, title and map scenes and the map's marker type.
void RegisterMenuScenes(Xal::CEngine& engine);

} // namespace game
