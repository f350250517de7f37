/*
 * Gives a piece its texture and a child with the same texture in a red tint, which starts at alpha
 * 0 and so stays unseen until faded in.
 */
#include "Game/minigames/swap/Chip.h"

namespace swap {

CChip::CChip(bool knight, const std::string& texture) : CGraphicsObject("chip"), side(knight)
{
    SetTexture(texture);
    kickBody = new Xal::CGraphicsObject("kickBody");
    kickBody->SetTexture(texture);
    kickBody->SetColor(Xal::Color(0, 255, 120, 120));
    AddChild(kickBody);
}

} // namespace swap
