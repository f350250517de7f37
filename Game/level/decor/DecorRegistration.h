#pragma once

namespace Xal {
class CTypeRegistry;
}

namespace velkar {

// Registers the six "game_decor_*" element types a level's art file may use; a name that is
// already registered is left as it is.
void RegisterDecorTypes(Xal::CTypeRegistry& registry);

} // namespace velkar
