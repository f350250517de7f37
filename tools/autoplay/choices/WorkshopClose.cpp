/*
 * Looks up the craft window in the scene and turns its close button into a click at the button's
 * centre, giving none while the window or button is missing, hidden or disabled.
 */
#include "tools/autoplay/choices/WorkshopClose.h"

#include "Game/level/scene/SceneVelkar.h"
#include "Game/meta/craft/CraftWindow.h"

namespace autoplay {

std::optional<SClickTarget> WorkshopClose(const velkar::CSceneVelkar& scene)
{
    const auto* window = dynamic_cast<const velkar::CCraftWindow*>(scene.GetChild(velkar::CCraftWindow::kName, false));
    if (!window || !window->IsVisible() || window->IsDestroyed() || window->IsDisabled()) return std::nullopt;
    const Xal::CBaseObject* close = window->GetChild("close", true);
    if (!close || !close->IsVisible() || close->IsDisabled()) return std::nullopt;
    return SClickTarget{PictureCentre(*close), "close"};
}

} // namespace autoplay
