/*
 * Shows the player's ship either as a still picture or as a sinking animation, and turns mouse
 * events into dragging of the anchor. A press that lands on the anchor starts the drag, moves
 * carry it along and a release ends it, with onHold told at both ends.
 */
#include "Game/minigames/ship/ShipPieces.h"

#include "Engine/core/Engine.h"
#include "Engine/scene/AnimatedObject.h"
#include "Game/minigames/frame/LocalPoint.h"

namespace ship {

namespace {

constexpr const char* kImages = "images/minigames/ship/";

// The mouse comes in the engine's coordinates while a position is relative to the parent, so the
// point is converted whenever there is a parent.
Xal::Vector MouseIn(const Xal::CBaseObject& object)
{
    const Xal::CBaseObject* parent = object.GetParent();
    const Xal::Vector mouse = Xal::GetEngine().input.mouse;
    return parent ? velkar::ToLocal(*parent, mouse) : mouse;
}

} // namespace

CShip::CShip() : CBaseObject("Ship")
{
    picture = new Xal::CGraphicsObject("picture");
    picture->SetTexture(std::string(kImages) + "your_ship.png");
    AddChild(picture);
    drown = new Xal::CAnimatedObject("drown_anim");
    drown->Init(std::string(kImages) + "anim.png", 6, 0.1f, "forwardOnce", 0);
    drown->Stop();
    drown->SetVisible(false);
    AddChild(drown);
}

Xal::Vector CShip::Size() const { return picture->GetSize(); }

void CShip::ShowSunk(bool sunk)
{
    picture->SetVisible(!sunk);
    drown->SetVisible(sunk);
    if (sunk) drown->Play();
    else drown->Stop();
}

CAnchor::CAnchor() : CGraphicsObject("Anchor") { SetTexture(std::string(kImages) + "anchor.png"); }

int CAnchor::OnMouseDown(int)
{
    // The dragging test keeps a second button pressed during a drag from reporting the hold twice.
    if (!Xal::HasEngine() || !IsVisible() || IsDisabled() || dragging) return 0;
    if (!IsContains(Xal::GetEngine().input.mouse)) return 0;
    dragging = true;
    if (onHold) onHold(true);
    return 0;
}

int CAnchor::OnMouseMove()
{
    if (dragging && Xal::HasEngine()) SetPosition(MouseIn(*this));
    return 0;
}

int CAnchor::OnMouseUp(int)
{
    if (!dragging) return 0;
    dragging = false;
    if (onHold) onHold(false);
    return 0;
}

} // namespace ship
