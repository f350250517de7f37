// The craft page of the craft window: professions, recipes, the inventory slots and making.
#include "Game/meta/craft/CraftWindow.h"

#include "Engine/actions/CallbackActions.h"
#include "Engine/actions/MoveActions.h"
#include "Engine/actions/ServiceActions.h"
#include "Engine/core/Engine.h"
#include "Engine/core/Log.h"
#include "Engine/core/Utf.h"
#include "Engine/scene/ButtonObject.h"
#include "Engine/scene/Clip.h"
#include "Engine/scene/GraphicsObject.h"
#include "Engine/scene/ParticleObject.h"
#include "Engine/text/LabelObject.h"
#include "Game/level/bonuses/BoosterManager.h"
#include "Game/level/common/LevelParts.h"
#include "Game/level/common/Sequence.h"
#include "Game/level/common/TutorialHints.h"
#include "Game/level/orders/GameInventory.h"
#include "Game/level/orders/GameResourcesManager.h"
#include "Game/level/scene/SceneVelkar.h"

#include <algorithm>

namespace velkar {

namespace {

constexpr float kFlightDelay = 0.09f;
constexpr float kFlightSeconds = 0.5f;
// The crafted item arcs this far above the straight line to its slot.
constexpr float kFlightArc = 120.0f;
constexpr uint8_t kShortAlpha = 150;
// The largest picture a slot holds, in design units.
constexpr float kIconSide = 44.0f;
// The tutorial step that explains crafting, on the level that first opens the window.
constexpr int kCraftLevel = 2;
constexpr int kCraftHint = 3;

// Ingredients, inventory items and craft results all take their pictures from here, so one key
// gives the same picture in a recipe row and in a slot.
std::string ToolPicture(const std::string& key) { return "images/hud/tools/" + key + "_big.png"; }

void SetLabel(Xal::CBaseObject* object, const std::u16string& text)
{
    if (auto* label = dynamic_cast<Xal::CLabelObject*>(object)) label->SetText(text);
}

std::u16string Number(int value) { return Xal::Utf8ToUtf16(std::to_string(value)); }

void ShowObject(Xal::CBaseObject* object, bool on)
{
    if (object) object->SetVisible(on);
}

// The number after a name's first n characters, or -1.
int NumberAfter(const std::string& name, size_t n)
{
    // The digit test tells "no number" from a real 0, which atoi alone would not. "craft_2" with n
    // = 6 gives 2, "craft_result_1" gives -1. The cast is needed because isdigit is undefined for
    // negative char values.
    if (name.size() <= n || !std::isdigit(static_cast<unsigned char>(name[n]))) return -1;
    return std::atoi(name.c_str() + n);
}

void PlaySound(const char* name)
{
    if (Xal::HasEngine()) Xal::GetEngine().sound.Play(name);
}

} // namespace

// The scene is kept by reference and asked for its inventory, resources and boosters throughout,
// so it must outlive the window.
CCraftWindow::CCraftWindow(std::string name, CSceneVelkar& scene) : CMenuWindow(std::move(name), kScreen), scene(scene)
{
    SetDestroyOnHide(true);
}

// The base class builds the screen first, since the lookups after it need its objects. OnShowStart
// fills in the recipes and boosters later.
void CCraftWindow::BuildWindow()
{
    CMenuWindow::BuildWindow();
    description = GetChild("inv_description", true);
    HideDescription();
    profession = -1;
    // page starts out equal to kCraftPage, and SetPage returns early when nothing changes. The -1
    // makes the call below really show one tab and hide the other; profession is set to -1 so that
    // ShowProfession(0, false) is carried out too.
    page = -1;
    SetPage(kCraftPage);
    LayItems();
}

void CCraftWindow::OnShowStart()
{
    // The book is loaded before anything asks it: both the profession buttons and ShowProfession
    // read their recipes from it. A profession without an available recipe gets a disabled button,
    // with "nr" shown in place of "icon".
    book.Load(scene.GetLevel(), scene.UnlockedCrafts());
    for (int p = 0; p < CRecipeBook::kProfessions; ++p) {
        Xal::CBaseObject* button = GetChild("profession_" + std::to_string(p), true);
        if (!button) continue;
        const bool any = book.HasAvailable(p);
        button->SetDisabled(!any);
        ShowObject(button->GetChild("icon", false), any);
        ShowObject(button->GetChild("nr", false), !any);
    }
    RefreshBoosters();
    ShowProfession(0, false);
}

void CCraftWindow::OnShown()
{
    ITutorialHints* hints = scene.TutorialHints();
    // The hint is asked for only on level 2 and only while it has not been shown, so opening the
    // window again does not repeat it.
    if (scene.GetLevel() == kCraftLevel && hints && !hints->WasShown(kCraftHint)) hints->ShowTutorial(kCraftHint);
}

void CCraftWindow::SetPage(int value)
{
    if (value == page) return;
    page = value;
    ShowObject(GetChild("tab_inventory", true), page == kCharacterPage);
    ShowObject(GetChild("tab_craft", true), page == kCraftPage);
    HideDescription();
}

// The slot's pictures go at the next pass; renamed now so that they are not found again.
static void RemoveIcons(Xal::CBaseObject& slot)
{
    while (Xal::CBaseObject* old = slot.GetChild("Icon", false)) {
        old->SetId("IconGone");
        old->SetVisible(false);
        old->Destroy();
    }
}

// Replaces whatever picture the slot had and returns the new one, or null when there is no slot.
// The icon becomes a child of the slot, so callers may adjust it but must not delete it.
Xal::CGraphicsObject* CCraftWindow::PutIcon(Xal::CBaseObject* slot, const std::string& texture)
{
    if (!slot) return nullptr;
    RemoveIcons(*slot);
    auto* icon = new Xal::CGraphicsObject("Icon");
    icon->SetTexture(texture);
    // Pictures of the counters are drawn larger than the item pictures: all fit the slot.
    const Xal::Vector size = icon->GetSize();
    const float side = std::max(size.x, size.y);
    // One factor for both axes keeps the proportions: a picture of 88 by 44 is scaled by 0.5 to 44
    // by 22. Smaller pictures are not enlarged.
    if (side > kIconSide) icon->SetScaleF(kIconSide / side, kIconSide / side, 1.0f);
    slot->AddChild(icon);
    return icon;
}

// Empties every slot, then fills them from the front with what the inventory holds. itemKeys[0]
// belongs to "item_1", itemKeys[1] to "item_2" and so on; Craft relies on this to find where a new
// item landed.
void CCraftWindow::LayItems()
{
    itemKeys.clear();
    for (int k = 1;; ++k) {
        Xal::CBaseObject* slot = GetChild("item_" + std::to_string(k), true);
        // The slots are counted by trying names, so their numbers in the screen file must run from
        // 1 without a gap; slots after a gap would be neither cleared nor used.
        if (!slot) break;
        RemoveIcons(*slot);
        ShowObject(slot->GetChild("label", false), false);
    }
    usedItemSlots = 0;
    CGameInventory* inventory = scene.Inventory();
    if (!inventory) return;
    for (const CGameInventory::SEntry* entry : inventory->HeldEntries()) {
        Xal::CBaseObject* slot = GetChild("item_" + std::to_string(usedItemSlots + 1), true);
        if (!slot) {
            Xal::Info("%s: no slot \"item_%d\" for \"%s\"; the item is not shown", kScreen, usedItemSlots + 1,
                      entry->key.c_str());
            break;
        }
        ++usedItemSlots;
        itemKeys.push_back(entry->key);
        PutIcon(slot, ToolPicture(entry->key));
        Xal::CBaseObject* label = slot->GetChild("label", false);
        SetLabel(label, Number(entry->item.count));
        ShowObject(label, true);
    }
}

// A key that names a resource is counted in the level's resources, any other key in the inventory.
// If that store is absent the amount is 0, so a recipe needing some of it cannot be made.
int CCraftWindow::AtHand(const std::string& key) const
{
    const int kind = CRecipeBook::ResourceKind(key);
    if (kind >= 0) return scene.GetResources() ? scene.GetResources()->Get(kind) : 0;
    return scene.Inventory() ? scene.Inventory()->GetItemCount(key) : 0;
}

bool CCraftWindow::CanCraft(int p, int c) const
{
    // Professions count from 0 but recipes from 1. The -1 that NumberAfter gives for a name
    // without a number is refused here, before it can reach the book.
    if (p < 0 || p >= CRecipeBook::kProfessions || c < 1 || c > CRecipeBook::kRecipes) return false;
    const SRecipe& recipe = book.Recipe(p, c);
    if (!recipe.available || !recipe.sound) return false;
    for (size_t k = 0; k < recipe.ingredients.size(); ++k)
        if (AtHand(recipe.ingredients[k]) < recipe.counts[k]) return false;
    return true;
}

// A full call lays out the three rows anew; refreshOnly keeps the pictures and updates only
// amounts, tints and buttons. Showing the current profession again does nothing unless it is a
// refresh, which is how Craft brings the rows up to date.
void CCraftWindow::ShowProfession(int p, bool refreshOnly)
{
    if (p < 0 || p >= CRecipeBook::kProfessions) return;
    if (p == profession && !refreshOnly) return;
    profession = p;
    for (int c = 1; c <= CRecipeBook::kRecipes; ++c) {
        const SRecipe& recipe = book.Recipe(p, c);
        const std::string row = "craft_" + std::to_string(c);
        if (!refreshOnly)
            for (int n = 1; n <= CRecipeBook::kMaxIngredients; ++n) ShowObject(GetChild(row + "_count_" + std::to_string(n), true), false);
        const bool learnt = recipe.available && recipe.sound;
        // The screen has a separate group of places for each number of ingredients: a recipe with
        // two in row 1 uses "craft_1_count_2". The others were hidden above, so groups of the
        // previous profession do not stay on screen.
        Xal::CBaseObject* counts = GetChild(row + "_count_" + std::to_string(recipe.itemsCount), true);
        ShowObject(counts, recipe.itemsCount > 0 && learnt);
        // A recipe not learnt yet shows only its note, not empty slots.
        if (Xal::CBaseObject* band = GetChild("row_" + std::to_string(c), true)) ShowObject(band->GetChild("arrow", false), learnt);
        ShowObject(GetChild("craft_result_" + std::to_string(c), true), learnt);
        auto* button = dynamic_cast<Xal::CButtonObject*>(GetChild(row, true));
        bool enough = recipe.sound;
        for (int k = 1; k <= recipe.itemsCount && counts; ++k) {
            Xal::CBaseObject* place = counts->GetChild("place_" + std::to_string(k), true);
            if (!place) continue;
            const std::string& key = recipe.ingredients[size_t(k - 1)];
            Xal::CBaseObject* icon = refreshOnly ? place->GetChild("Icon", false) : PutIcon(place, ToolPicture(key));
            // With 2 at hand and 3 needed the picture drops to alpha 150 and enough turns false;
            // one missing ingredient is sufficient to disable the button. Craft checks the amounts
            // again through CanCraft, so the button is not the only guard.
            const bool shortOf = AtHand(key) < recipe.counts[size_t(k - 1)];
            enough = enough && !shortOf;
            if (icon) {
                icon->SetColor(Xal::Color(shortOf ? kShortAlpha : 255, 255, 255, 255));
                icon->SetVisible(recipe.available);
            }
            Xal::CBaseObject* label = place->GetChild("label", false);
            SetLabel(label, Number(recipe.counts[size_t(k - 1)]));
            ShowObject(label, recipe.available);
        }
        if (button) button->SetDisabled(!enough || !recipe.available);
        if (!refreshOnly) {
            Xal::CBaseObject* result = GetChild("craft_result_" + std::to_string(c), true);
            Xal::CBaseObject* icon = recipe.result.empty() ? nullptr : PutIcon(result, ToolPicture(recipe.result));
            const bool shown = learnt;
            Xal::CBaseObject* name = GetChild(row + "_name", true);
            if (shown) SetLabel(name, game::Text("game_craft_item_" + recipe.result));
            ShowObject(name, shown);
            ShowObject(GetChild(row + "_not_learn", true), !shown);
            ShowObject(icon, shown);
            ShowObject(button, shown);
        }
    }
}

// Pays for the recipe, books the item, then updates the window. All checks come first, so a
// refused craft takes nothing and only plays a sound.
bool CCraftWindow::Craft(int c)
{
    if (!CanCraft(profession, c)) {
        PlaySound("game_craft_refused");
        return false;
    }
    const SRecipe recipe = book.Recipe(profession, c);
    CGameInventory* inventory = scene.Inventory();
    // The split between resources and inventory is the same as in AtHand, so each ingredient is
    // taken from the store where CanCraft counted it.
    for (size_t k = 0; k < recipe.ingredients.size(); ++k) {
        const int kind = CRecipeBook::ResourceKind(recipe.ingredients[k]);
        if (kind >= 0) scene.GetResources()->Spend(kind, recipe.counts[k]);
        else inventory->GetItem(recipe.ingredients[k], recipe.counts[k]);
    }
    inventory->AddItem(recipe.result, 1);
    ++crafted;
    scene.NoteCrafted();
    LevelParts().profile->ProgressTrophy("trophy_19", 1);
    // A crafted booster is the player's on this level, below its first level too.
    if (CGameBoosterManager* boosters = scene.Boosters(); boosters && boosters->Find(recipe.result)) {
        boosters->ActivateBooster(recipe.result);
        RefreshBoosters();
    }
    // The new item flies from the recipe into its slot, which then shows it.
    LayItems();
    Xal::CBaseObject* from = GetChild("craft_result_" + std::to_string(c), true);
    Xal::CBaseObject* background = GetChild("background_image", true);
    // The search needs the itemKeys that LayItems has just rebuilt, or a first item of its kind
    // would not be found. If the item got no slot, target is null and the flight is left out; the
    // craft itself stands.
    const auto slot = std::find(itemKeys.begin(), itemKeys.end(), recipe.result);
    Xal::CBaseObject* target =
        slot == itemKeys.end() ? nullptr : GetChild("item_" + std::to_string(slot - itemKeys.begin() + 1), true);
    if (from && background && target) {
        // The picture in the slot is hidden while its copy is in the air, and ShowSettledItems
        // brings it back on landing.
        if (Xal::CBaseObject* settled = target->GetChild("Icon", false)) settled->SetVisible(false);
        auto* flying = new Xal::CGraphicsObject("FlyingIcon");
        flying->SetTexture(ToolPicture(recipe.result));
        flying->SetScale(from->GetChild("Icon", false) ? from->GetChild("Icon", false)->GetScale() : Xal::Vector(1, 1, 1));
        // The flying picture is a child of the background, so world positions are made relative to
        // it by subtracting the background's own.
        const Xal::Vector base = background->GetWorldTransform().position;
        flying->SetPosition(from->GetWorldTransform().position - base);
        background->AddChild(flying);
        const Xal::Vector end = target->GetWorldTransform().position - base;
        // The control point is the middle of the path, raised by kFlightArc. From (100, 300) to
        // (500, 400) the middle is (300, 350) and the control point (300, 230).
        Xal::Vector control = (flying->GetPosition() + end) * 0.5f;
        control.y -= kFlightArc;
        // The sequence lives under the flying icon, itself under the window, so neither pointer
        // outlives what it names; the slot's own icon may be remade meanwhile, so it is found anew.
        auto* flight = new CSequence("CraftFlight");
        // The slot's picture is shown before the flying one is destroyed, so the item does not
        // blink out on landing. Destroying comes last because the sequence is itself a child of
        // the flying icon.
        flight->Then<Xal::CSleepAction>(kFlightDelay)
            .Then<Xal::CMoveToBezierAction>(flying, kFlightSeconds, end, control, kFlightSeconds)
            .Then<Xal::CCallbackAction>(this, &CCraftWindow::ShowSettledItems)
            .Then<Xal::CCallbackAction>([](void* icon, void*) { static_cast<Xal::CBaseObject*>(icon)->Destroy(); }, flying,
                                        nullptr);
        flying->AddChild(flight);
    }
    PlaySound("game_craft");
    // The ingredients just spent may be missing for the other recipes too, so all three rows are
    // checked again, not only the one that was made.
    ShowProfession(profession, true);
    return true;
}

void CCraftWindow::ShowSettledItems()
{
    // Only the slots LayItems filled are visited; the pictures are looked up by name at this
    // moment, whichever LayItems call made them.
    for (int k = 1; k <= usedItemSlots; ++k)
        if (Xal::CBaseObject* slot = GetChild("item_" + std::to_string(k), true))
            if (Xal::CBaseObject* icon = slot->GetChild("Icon", false)) icon->SetVisible(true);
}

// The effect may be a particle object or a clip, and the type found decides how it is started. If
// the screen has no such object both casts give null and nothing plays.
void CCraftWindow::PlayAppear(int p)
{
    Xal::CBaseObject* appear = GetChild("profession_" + std::to_string(p) + "_appear", true);
    if (auto* sparkles = dynamic_cast<Xal::CParticleObject*>(appear)) {
        sparkles->SetVisible(true);
        sparkles->Play(0.6f);
    } else if (auto* clip = dynamic_cast<Xal::CClip*>(appear)) {
        clip->SetVisible(true);
        clip->Play(false);
    }
}

void CCraftWindow::DispatchEvent(Xal::Event event, Xal::CBaseObject* sender)
{
    // Disabled objects are ignored here, so OnClick need not ask whether a profession or recipe
    // button is active. Other events end here, as the base class is not called.
    if (event.type == Xal::Event::MouseUp && sender && !sender->IsDisabled()) OnClick(sender->GetId());
}

// Tells the action from the object's name, and the order of the tests matters: "tab_craft_button"
// also contains "craft" and must be matched before the last branch, which would take it for a
// recipe.
void CCraftWindow::OnClick(const std::string& name)
{
    if (name == "close") {
        Hide();
    } else if (name.find("profession") != std::string::npos) {
        ShowProfession(NumberAfter(name, 11), false);
    } else if (name.find("inventory_") != std::string::npos) {
        const CGameBoosterManager* boosters = scene.Boosters();
        const auto* booster = boosters ? boosters->FindBoosterByNumber(NumberAfter(name, 10)) : nullptr;
        // The first of two clicks: it only remembers the booster and darkens the other places. The
        // booster is put on when its place is clicked next.
        if (booster && booster->obtained && !booster->worn) {
            selectedBooster = booster->name;
            HighlightPlace(booster->place);
        }
    } else if (name.find("place_") != std::string::npos && name.find("_darken") == std::string::npos) {
        // The ingredient places in the recipe rows are named "place_1" and so on, so a click on
        // one of them while the craft page is open must not be taken for a body place.
        if (page != kCharacterPage) return;
        const std::string place = name.substr(6);
        if (!selectedBooster.empty()) {
            const CGameBoosterManager::SBooster* booster = scene.Boosters() ? scene.Boosters()->Find(selectedBooster) : nullptr;
            // Indices are compared, not names, so different names for one place still match. A
            // click on the wrong place wears nothing but still ends the selection. Wear receives
            // selectedBooster by reference, so it is cleared only afterwards.
            if (booster && PlaceIndex(booster->place) == PlaceIndex(place)) Wear(selectedBooster, false);
            selectedBooster.clear();
            HighlightPlace("");
        } else {
            // With nothing selected, a click on a place takes off what is worn there.
            Unwear(place);
        }
        HideDescription();
    } else if (name == "tab_craft_button") {
        SetPage(kCraftPage);
    } else if (name == "tab_character_button") {
        SetPage(kCharacterPage);
    } else if (name.find("craft") != std::string::npos) {
        Craft(NumberAfter(name, 6));
    }
}

void CCraftWindow::ShowDescription(const std::string& titleKey, const std::string& textKey)
{
    Xal::CBaseObject* panel = description;
    if (!panel || !Xal::HasEngine()) return;
    Xal::CBaseObject* parentOfPanel = panel->GetParent();
    const Xal::Vector base = parentOfPanel ? parentOfPanel->GetWorldTransform().position : Xal::Vector();
    // The mouse is in world coordinates and the panel's position is relative to its parent: a
    // mouse at (640, 400) and a parent at (100, 50) put it at (540, 350).
    panel->SetPosition(Xal::GetEngine().input.mouse - base);
    panel->SetVisible(true);
    SetLabel(panel->GetChild("name", true), game::Text(titleKey));
    SetLabel(panel->GetChild("desc", true), game::Text(textKey));
}

void CCraftWindow::HideDescription()
{
    if (Xal::CBaseObject* panel = description) panel->SetVisible(false);
}

int CCraftWindow::Update()
{
    const int result = CMenuWindow::Update();
    // Asked after the base update, which may have hidden or destroyed the window; Hover looks up
    // the window's objects and is then left out.
    if (IsVisible() && !IsDestroyed()) Hover();
    return result;
}

} // namespace velkar
