#include "Engine/scene/CursorObject.h"

namespace Xal {

CCursorObject::CCursorObject() : CGraphicsObject("Cursor")
{
    SetHotSpot(HS_UL);
    SetScaleF(0.75f, 0.75f, 1.0f);
    // Hidden until start-up knows whether the player wants it over the system's pointer.
    SetVisible(false);
}

void CCursorObject::UpdateImage()
{
    if (states.empty()) return;
    const std::string& image = states.begin()->second;
    // Asking for the same picture every frame changes nothing; skip the look-up.
    if (image == shownImage) return;
    shownImage = image;
    SetTexture(image);
}

void CCursorObject::DrawAt(const Vector& mouse)
{
    if (!visible) return;
    SetPosition(mouse);
    Reanchor();
    Draw();
}

} // namespace Xal
