#pragma once

#include "Engine/scene/GraphicsObject.h"

namespace swap {

// A piece of the swap puzzle: a knight or an enemy, with a red copy of itself that flashes
// when a move is refused.
class CChip : public Xal::CGraphicsObject {
public:
    CChip(bool knight, const std::string& texture);
    bool IsKnight() const { return side; }
    Xal::CGraphicsObject* KickBody() const { return kickBody; }

private:
    bool side;
    Xal::CGraphicsObject* kickBody = nullptr;
};

} // namespace swap
