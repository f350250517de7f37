#pragma once

#include "Engine/scene/ObjectRef.h"
#include "Game/menu/MenuWindow.h"
#include "Game/meta/craft/RecipeBook.h"

#include <array>
#include <string>
#include <vector>

namespace Xal {
class CGraphicsObject;
class CLabelObject;
} // namespace Xal

namespace velkar {

class CSceneVelkar;

// The craft window over a level ("CraftWindow"): on the craft page, four professions turn
// the level's materials into items; on the character page, the boosters the player has
// on this level are worn on six body places, kept in the profile and laid out in the
// booster bar at once. Rebuilt from the inventory, the recipes and the boosters each time
// it opens.
class CCraftWindow : public game::CMenuWindow {
public:
    static constexpr const char* kName = "CraftWindow";
    static constexpr const char* kScreen = "xml/screens/velkar/window_craft.xml";
    static constexpr int kPlaces = 6;
    enum Page { kCraftPage = 0, kCharacterPage = 1 };

    CCraftWindow(std::string name, CSceneVelkar& scene);

    void BuildWindow() override;
    void OnShowStart() override;
    void OnShown() override;
    void DispatchEvent(Xal::Event event, Xal::CBaseObject* sender) override;
    int Update() override;

    void SetPage(int page);
    void ShowProfession(int profession, bool refreshOnly);
    // Makes recipe c (1 to 3) of the profession shown; whether it was made.
    bool Craft(int recipe);
    // Puts the booster of that name on its place; silent: the booster manager already wears it.
    void Wear(const std::string& booster, bool silent);
    void Unwear(const std::string& place);
    // Darkens every place but this one ("" lightens them all).
    void HighlightPlace(const std::string& place);
    // Plays the profession's appear animation from its start.
    void PlayAppear(int profession);

    int GetPage() const { return page; }
    int GetProfession() const { return profession; }
    const std::string& Selected() const { return selectedBooster; }
    // The booster worn at a place index, "" for none.
    const std::string& WornAt(int place) const { return worn[size_t(place)]; }
    // Items made since the window opened, for the playtester.
    int Crafted() const { return crafted; }
    // Whether the recipe can be made now (learnt, sound, and everything it needs at hand).
    bool CanCraft(int profession, int recipe) const;

    static int PlaceIndex(const std::string& place);
    static const char* PlaceName(int index);

private:
    void OnClick(const std::string& name);
    void LayItems();
    // The flown item has landed: every item slot shows its picture.
    void ShowSettledItems();
    void RefreshBoosters();
    void ShowDescription(const std::string& titleKey, const std::string& textKey);
    void HideDescription();
    void Hover();
    int AtHand(const std::string& key) const;
    Xal::CGraphicsObject* PutIcon(Xal::CBaseObject* slot, const std::string& texture);
    void SaveWorn(int place, const std::string& booster);

    CSceneVelkar& scene;
    CRecipeBook book;
    Xal::CObjectRef<Xal::CBaseObject> description;
    std::string lastHovered;
    int page = kCraftPage;
    int profession = -1;
    int usedItemSlots = 0;
    std::string selectedBooster;
    std::array<std::string, kPlaces> worn{};
    std::vector<std::string> itemKeys;
    int crafted = 0;
};

} // namespace velkar
