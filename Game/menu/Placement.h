#pragma once

namespace Xal {
class CBaseObject;
}

namespace game {

// Moves child from its parent into target, keeping where it is drawn (no parent in the
// chain is rotated or scaled in the game's screens). Nothing happens when either is none.
void MoveKeepingPlacement(Xal::CBaseObject* child, Xal::CBaseObject* target);

} // namespace game
