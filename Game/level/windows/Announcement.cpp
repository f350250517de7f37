/*
 * Shared helpers for announcement windows: one fills in picture, texts and sound, the other tells
 * whether a window counts as open. The window's children must already be built when it is filled,
 * because they are looked up by name.
 */
#include "Game/level/windows/Announcement.h"

#include "Engine/core/Engine.h"
#include "Engine/scene/GraphicsObject.h"
#include "Engine/text/LabelObject.h"
#include "Game/menu/MenuWindow.h"

namespace velkar {

void FillAnnouncement(Xal::CBaseObject& window, const SAnnouncement& content)
{
    if (Xal::CBaseObject* place = window.GetChild("place", true)) {
        auto* icon = new Xal::CGraphicsObject("Icon");
        icon->SetTexture(content.picture);
        place->AddChild(icon);
    }
    if (auto* name = game::FindChild<Xal::CLabelObject>(&window, content.nameLabel))
        name->SetText(game::Text(content.nameKey));
    if (auto* description = game::FindChild<Xal::CLabelObject>(&window, content.descriptionLabel)) {
        description->SetMaxWidth(kDescriptionWidth);
        description->SetText(game::Text(content.descriptionKey));
    }
    if (Xal::HasEngine()) Xal::GetEngine().sound.Play("wave2_element_finish_repair");
}

bool IsOpenWindow(const Xal::CBaseObject* window)
{
    // A null window counts as not open, so the result of a failed child lookup can be passed
    // straight in.
    return window && window->IsVisible() && !window->IsDestroyed() && !window->IsDisabled();
}

} // namespace velkar
