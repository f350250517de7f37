/*
 * Works out one click at a time toward crafting a booster and wearing it, keeping no plan between
 * calls. CraftClick first asks which booster should be worn, then which recipe can be made, and
 * compares the answer with the page, profession or selection the craft window shows. Whatever
 * differs first gives the button to press, so a chain of clicks comes from calling it again after
 * the game has answered the last one. The recipe books, kept per level, are the one thing
 * remembered here.
 */
#include "tools/autoplay/PlayCrafter.h"
#include "tools/autoplay/choices/WearBoosters.h"

#include "Game/level/bonuses/BoosterManager.h"
#include "Game/level/houses/BaseHouseObject.h"
#include "Game/level/orders/GameInventory.h"
#include "Game/level/orders/GameResourcesManager.h"
#include "Game/level/orders/GameTasks.h"
#include "Game/level/scene/SceneVelkar.h"
#include "Game/meta/craft/CraftWindow.h"
#include "Game/meta/craft/RecipeBook.h"

#include <map>

namespace autoplay {

namespace {

using velkar::CGameBoosterManager;

// The recipes of the level being played, read once a level.
const velkar::CRecipeBook& Recipes(const velkar::CSceneVelkar& scene)
{
    // Keyed by level number. A std::map leaves its elements in place when others are added, so the
    // returned reference stays good after books of further levels are loaded.
    static std::map<int, velkar::CRecipeBook> books;
    auto found = books.find(scene.GetLevel());
    if (found == books.end()) {
        found = books.emplace(scene.GetLevel(), velkar::CRecipeBook()).first;
        found->second.Load(scene.GetLevel(), scene.UnlockedCrafts());
    }
    return found->second;
}

// Compares in the goals' own numbering, which GoalKind derives from a resource kind. The amount a
// goal still lacks is not looked at: a goal of that kind is enough to hold the resource back.
// Without tasks nothing is held back.
bool AnyGoalWants(const velkar::CSceneVelkar& scene, int kind)
{
    if (!scene.GetGameTasks()) return false;
    for (const velkar::CGameTasks::STask& task : scene.GetGameTasks()->Tasks())
        if (task.kind == velkar::CGameResourcesManager::GoalKind(kind)) return true;
    return false;
}

// A house the playtester still means to build or raise needs that counter.
bool AnyWantedHouseNeeds(const velkar::CSceneVelkar& scene, int kind)
{
    for (const velkar::CBasePathObject* object : scene.Objects()) {
        const auto* house = dynamic_cast<const velkar::CBaseHouseObject*>(object);
        // An order value above zero is what makes a house wanted, so houses that serve no goal do
        // not block a recipe.
        if (!house || OrderValue(scene, *house) <= 0) continue;
        for (const velkar::SResourceCount& need : house->GetNeed())
            if (need.kind == kind) return true;
    }
    return false;
}

// An ingredient key names either a counted resource or an inventory item; a negative ResourceKind
// marks the item. A scene without the matching store counts as having 0.
int AtHand(velkar::CSceneVelkar& scene, const std::string& key)
{
    const int kind = velkar::CRecipeBook::ResourceKind(key);
    if (kind >= 0) return scene.GetResources() ? scene.GetResources()->Get(kind) : 0;
    return scene.Inventory() ? scene.Inventory()->GetItemCount(key) : 0;
}

// A profession of -1 means there is nothing to make. Professions count from 0 but recipes from 1,
// so a recipe of 0 is no valid choice either.
struct SPlan {
    int profession = -1;
    int recipe = 0;
};

// A booster recipe learnt, paid for entirely by what neither a goal nor a house the playtester
// means to build wants, for a booster not had.
SPlan RecipeToMake(velkar::CSceneVelkar& scene)
{
    const CGameBoosterManager* boosters = scene.Boosters();
    if (!boosters) return {};
    const velkar::CRecipeBook& book = Recipes(scene);
    for (int p = 0; p < velkar::CRecipeBook::kProfessions; ++p)
        for (int c = 1; c <= velkar::CRecipeBook::kRecipes; ++c) {
            const velkar::SRecipe& recipe = book.Recipe(p, c);
            const CGameBoosterManager::SBooster* booster = boosters->Find(recipe.result);
            // Find yields nothing for a recipe whose result is not a booster, which leaves those
            // recipes out.
            if (!recipe.available || !recipe.sound || !booster || booster->obtained) continue;
            bool payable = true;
            for (size_t k = 0; k < recipe.ingredients.size(); ++k) {
                const int kind = velkar::CRecipeBook::ResourceKind(recipe.ingredients[k]);
                // With 3 needed and 3 at hand a resource passes if no goal or wanted house uses
                // its kind; with 2 at hand it fails. Items have no kind, so for them the amount
                // alone decides.
                payable = payable && AtHand(scene, recipe.ingredients[k]) >= recipe.counts[k] &&
                          (kind < 0 || (!AnyGoalWants(scene, kind) && !AnyWantedHouseNeeds(scene, kind)));
            }
            // The first match wins, in order of profession and then recipe number, so the same
            // state gives the same plan on each call.
            if (payable) return {p, c};
        }
    return {};
}

// A booster made on this level (before it comes by itself) that is not worn yet, else one the
// level gave for a wear place still free.
const CGameBoosterManager::SBooster* BoosterToWear(const velkar::CSceneVelkar& scene)
{
    const CGameBoosterManager* boosters = scene.Boosters();
    if (!boosters) return nullptr;
    // A booster with firstLevel 12 obtained on level 9 is taken here; from level 12 on it is left
    // to BoosterForAFreePlace.
    for (const auto& [name, booster] : boosters->Boosters())
        if (booster.obtained && !booster.worn && scene.GetLevel() < booster.firstLevel) return &booster;
    return BoosterForAFreePlace(scene);
}

// Searches the whole tree under the parent. A button that is absent, hidden or disabled gives no
// target, so the caller makes no click and can ask again later.
std::optional<SClickTarget> On(const Xal::CBaseObject* parent, const std::string& name)
{
    const Xal::CBaseObject* object = parent ? parent->GetChild(name, true) : nullptr;
    if (!object || !object->IsVisible() || object->IsDisabled()) return std::nullopt;
    return SClickTarget{PictureCentre(*object), name};
}

} // namespace

// Wearing goes before making, so a booster just crafted is put on before the next recipe is
// considered. Inside the window each test assumes the ones above it hold: the right page, then the
// right booster or profession, then the final click.
std::optional<SClickTarget> CraftClick(velkar::CSceneVelkar& scene)
{
    const CGameBoosterManager::SBooster* wear = BoosterToWear(scene);
    auto* window = dynamic_cast<velkar::CCraftWindow*>(scene.GetChild(velkar::CCraftWindow::kName, false));
    if (window && (!window->IsVisible() || window->IsDestroyed() || window->IsDisabled()))
        return std::nullopt; // on its way in or out
    if (window) {
        if (wear) {
            if (window->GetPage() != velkar::CCraftWindow::kCharacterPage) return On(window, "tab_character_button");
            if (window->Selected() != wear->name) return On(window, "inventory_" + std::to_string(wear->number));
            return On(window, "place_" + std::string(velkar::CCraftWindow::PlaceName(
                                          velkar::CCraftWindow::PlaceIndex(wear->place))));
        }
        const SPlan plan = RecipeToMake(scene);
        // The window has its own say through CanCraft; if it refuses the plan, the close button
        // below is the answer.
        if (plan.profession >= 0 && window->CanCraft(plan.profession, plan.recipe)) {
            if (window->GetPage() != velkar::CCraftWindow::kCraftPage) return On(window, "tab_craft_button");
            if (window->GetProfession() != plan.profession) return On(window, "profession_" + std::to_string(plan.profession));
            return On(window, "craft_" + std::to_string(plan.recipe));
        }
        return On(window, "close");
    }
    if (scene.IsWaitingForStart() || scene.IsLevelFinished()) return std::nullopt;
    // With the window shut, the HUD button is pressed only if there is something to do inside.
    if (wear || RecipeToMake(scene).profession >= 0) return On(&scene, "craft");
    return std::nullopt;
}

} // namespace autoplay
