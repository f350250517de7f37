/*
 * Picks one click at a time for the open workshop window, working out the step afresh from the
 * window and booster state on each call. With boosts in use it opens the character page, selects
 * the new booster, then clicks its place. When no such booster is left unworn, the answer is the
 * close button, and only while something waits behind the window.
 */
#include "tools/autoplay/choices/NewBoosters.h"

#include "Game/level/bonuses/BoosterManager.h"
#include "Game/level/scene/SceneVelkar.h"
#include "Game/meta/craft/CraftWindow.h"

namespace autoplay {

namespace {

using velkar::CCraftWindow;
using velkar::CGameBoosterManager;

// A booster that comes with this very level and is not worn yet.
const CGameBoosterManager::SBooster* ArrivedUnworn(const velkar::CSceneVelkar& scene)
{
    const CGameBoosterManager* boosters = scene.Boosters();
    if (!boosters) return nullptr;
    for (const auto& [name, booster] : boosters->Boosters())
        if (booster.obtained && !booster.worn && booster.firstLevel == scene.GetLevel()) return &booster;
    return nullptr;
}

// A missing, hidden or disabled control gives no click, and the caller passes that on as none.
std::optional<SClickTarget> On(const Xal::CBaseObject& parent, const std::string& name)
{
    const Xal::CBaseObject* object = parent.GetChild(name, true);
    if (!object || !object->IsVisible() || object->IsDisabled()) return std::nullopt;
    return SClickTarget{PictureCentre(*object), name};
}

// The page lies over something that waits for it: the story's balloons or the start label.
bool OverTheStory(const velkar::CSceneVelkar& scene)
{
    const Xal::CBaseObject* dialog = scene.GetChild("GameDialog", false);
    return scene.IsWaitingForStart() || (dialog && dialog->IsVisible());
}

} // namespace

std::optional<SClickTarget> NewBoosterPageClick(velkar::CSceneVelkar& scene, bool useBoosts)
{
    const auto* window = dynamic_cast<const CCraftWindow*>(scene.GetChild(CCraftWindow::kName, false));
    if (!window || !window->IsVisible() || window->IsDestroyed() || window->IsDisabled()) return std::nullopt;
    // Once the booster is worn the search finds nothing, and the next call falls through to
    // closing. Without boosts the search is skipped and the page can only be closed.
    if (const CGameBoosterManager::SBooster* wear = useBoosts ? ArrivedUnworn(scene) : nullptr) {
        if (window->GetPage() != CCraftWindow::kCharacterPage) return On(*window, "tab_character_button");
        if (window->Selected() != wear->name) return On(*window, "inventory_" + std::to_string(wear->number));
        return On(*window, "place_" + std::string(CCraftWindow::PlaceName(CCraftWindow::PlaceIndex(wear->place))));
    }
    if (!OverTheStory(scene)) return std::nullopt;
    return On(*window, "close");
}

} // namespace autoplay
