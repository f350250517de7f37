// The character page of the craft window: the boosters of this level and the six places
// they are worn at.
#include "Engine/core/Engine.h"
#include "Engine/scene/GraphicsObject.h"
#include "Game/level/bonuses/BoosterManager.h"
#include "Game/level/common/LevelTrophies.h"
#include "Game/level/scene/SceneVelkar.h"
#include "Game/meta/VelkarPlayer.h"
#include "Game/meta/craft/CraftWindow.h"

#include <algorithm>

namespace velkar {

namespace {

std::string BoosterPicture(const std::string& name) { return "images/hud/boosters/" + name + ".png"; }

} // namespace

// The result indexes worn directly and is turned back into a name by PlaceName, so the booster
// manager's numbering must stay within 0 to kPlaces - 1 and follow the order of kNames.
int CCraftWindow::PlaceIndex(const std::string& place) { return CGameBoosterManager::WearSlotIndex(place); }

const char* CCraftWindow::PlaceName(int index)
{
    static const char* const kNames[kPlaces] = {"chest", "head", "left_hand", "leg", "body", "right_hand"};
    // An index outside the table, such as -1 or 6, reads as "leg", so callers get a usable name
    // and never null.
    return index >= 0 && index < kPlaces ? kNames[index] : "leg";
}

// Rebuilds the page from the booster manager in two passes: first each inventory entry is shown or
// disabled, then the worn boosters are put on their places. worn is emptied first because Wear
// would take an old name for a booster to be replaced and call Unwear, which writes to the
// profile.
void CCraftWindow::RefreshBoosters()
{
    worn.fill(std::string());
    for (int i = 0; i < kPlaces; ++i)
        if (Xal::CBaseObject* place = GetChild(std::string("place_") + PlaceName(i), true))
            if (Xal::CBaseObject* icon = place->GetChild("Icon", false)) icon->SetVisible(false);
    const CGameBoosterManager* boosters = scene.Boosters();
    if (!boosters) return;
    for (const auto& [name, booster] : boosters->Boosters()) {
        Xal::CBaseObject* entry = GetChild("inventory_" + std::to_string(booster.number), true);
        if (!entry) continue;
        if (Xal::CBaseObject* icon = entry->GetChild("icon", false)) icon->SetVisible(booster.obtained && !booster.worn);
        entry->SetDisabled(!booster.obtained);
    }
    for (const auto& [name, booster] : boosters->Boosters())
        if (booster.obtained && booster.worn) Wear(name, true);
}

void CCraftWindow::SaveWorn(int place, const std::string& booster)
{
    // Without a current player, or with a place the profile has no room for, nothing is stored.
    // Otherwise the profile is saved on every call, not when the window closes.
    CVelkarPlayer* player = CurrentPlayer();
    if (!player || place < 0 || size_t(place) >= player->boosters.size()) return;
    player->boosters[size_t(place)] = booster;
    if (Xal::HasEngine()) Xal::GetEngine().players.SaveCurrent();
}

void CCraftWindow::Wear(const std::string& name, bool silent)
{
    CGameBoosterManager* boosters = scene.Boosters();
    const CGameBoosterManager::SBooster* booster = boosters ? boosters->Find(name) : nullptr;
    if (!booster) return;
    const int index = PlaceIndex(booster->place);
    const std::string placeName = PlaceName(index);
    // A different booster on the same place comes off first. Unwear looks the old name up in worn,
    // so this must run before worn takes the new one; wearing the same booster again skips it.
    if (!worn[size_t(index)].empty() && worn[size_t(index)] != name) Unwear(placeName);
    Xal::CBaseObject* entry = GetChild("inventory_" + std::to_string(booster->number), true);
    if (entry)
        if (Xal::CBaseObject* icon = entry->GetChild("icon", false)) icon->SetVisible(false);
    if (Xal::CBaseObject* place = GetChild("place_" + placeName, true)) PutIcon(place, BoosterPicture(name));
    if (!silent) {
        boosters->WearBooster(name);
        if (Xal::HasEngine()) Xal::GetEngine().sound.Play("game_booster_wear");
    }
    worn[size_t(index)] = name;
    if (!silent) {
        SaveWorn(index, name);
        // Counted after worn has the new name. With chest and head taken, a booster for the leg
        // gives 3, while one that replaces the head booster still gives 2.
        CountBoostersWorn(int(std::count_if(worn.begin(), worn.end(), [](const std::string& each) { return !each.empty(); })));
    }
    boosters->LayoutButtons();
}

void CCraftWindow::Unwear(const std::string& place)
{
    const int index = PlaceIndex(place);
    const std::string placeName = PlaceName(index);
    const std::string name = worn[size_t(index)];
    // The profile's place is emptied before the early return below, so it is cleared even when
    // worn holds no name for it.
    SaveWorn(index, "");
    CGameBoosterManager* boosters = scene.Boosters();
    if (name.empty() || !boosters) return;
    if (const auto* booster = boosters->Find(name)) {
        if (Xal::CBaseObject* entry = GetChild("inventory_" + std::to_string(booster->number), true))
            if (Xal::CBaseObject* icon = entry->GetChild("icon", false)) icon->SetVisible(true);
    }
    if (Xal::CBaseObject* slot = GetChild("place_" + placeName, true))
        if (Xal::CBaseObject* icon = slot->GetChild("Icon", false)) icon->SetVisible(false);
    boosters->UnwearBooster(name);
    worn[size_t(index)].clear();
    boosters->LayoutButtons();
}

void CCraftWindow::HighlightPlace(const std::string& place)
{
    if (Xal::CBaseObject* covers = GetChild("inventory_bg", true))
        for (size_t i = 0; i < covers->ChildCount(); ++i) {
            Xal::CBaseObject* cover = covers->ChildAt(i);
            // First every cover is switched together, then the one over the wanted place is
            // lifted. For "head" all covers go on and place_head_darken goes off again; for "" all
            // go off and the second step is left out.
            if (cover->GetId().find("_darken") != std::string::npos) cover->SetVisible(!place.empty());
        }
    if (!place.empty())
        if (Xal::CBaseObject* cover = GetChild("place_" + std::string(PlaceName(PlaceIndex(place))) + "_darken", true))
            cover->SetVisible(false);
}

void CCraftWindow::Hover()
{
    if (!Xal::HasEngine()) return;
    const Xal::Vector mouse = Xal::GetEngine().input.mouse;
    const CGameBoosterManager* boosters = scene.Boosters();
    std::string over;
    const CGameBoosterManager::SBooster* shown = nullptr;
    if (boosters && page == kCharacterPage) {
        for (const auto& [name, booster] : boosters->Boosters()) {
            const std::string entry = "inventory_" + std::to_string(booster.number);
            Xal::CBaseObject* object = GetChild(entry, true);
            if (object && object->IsVisible() && object->IsContains(mouse)) {
                // An inventory entry under the mouse counts as hovered even when its booster is
                // not obtained or is worn already; shown then stays null and the description is
                // hidden. Places are looked at only when no entry was hit.
                over = entry;
                if (booster.obtained && !booster.worn) shown = &booster;
            }
        }
        for (int i = 0; i < kPlaces && over.empty(); ++i) {
            const std::string place = std::string("place_") + PlaceName(i);
            Xal::CBaseObject* object = GetChild(place, true);
            if (object && object->IsVisible() && object->IsContains(mouse)) {
                over = place;
                if (!worn[size_t(i)].empty()) shown = boosters->Find(worn[size_t(i)]);
            }
        }
    }
    // The panel changes only when the mouse reaches another object, so it stays where it first
    // opened instead of following the mouse. Once a click has hidden it, it does not come back
    // until the mouse leaves that object.
    if (over == lastHovered) return;
    lastHovered = over;
    if (shown) ShowDescription("booster_" + shown->name + "_name", "booster_" + shown->name + "_description");
    else HideDescription();
}

} // namespace velkar
