/*
 * Turns the flat craft config into a fixed table of recipes and marks each slot as learnt and as
 * usable. Load fills the table, and until it has run the slots hold SRecipe's defaults, which are
 * not available. A faulty entry is logged and stays in its slot with sound cleared, so positions
 * never shift. HasAvailable then asks for both flags.
 */
#include "Game/meta/craft/RecipeBook.h"

#include "Engine/core/Config.h"
#include "Engine/core/Log.h"

#include <algorithm>

namespace velkar {

int CRecipeBook::ResourceKind(const std::string& key)
{
    static const char* const kResources[] = {"food", "wood", "stone", "iron", "gold"};
    for (int kind = 0; kind < 5; ++kind)
        if (key == kResources[kind]) return kind;
    return -1;
}

void CRecipeBook::Load(int level, const std::vector<std::string>& unlocked)
{
    Xal::CConfig config;
    config.Load(kFile);
    for (int p = 0; p < kProfessions; ++p)
        for (int c = 1; c <= kRecipes; ++c) {
            // Professions count from 0 and recipes from 1, so the first recipe's keys begin with
            // "profession_0_craft_1" and it lands in slot [0][0].
            const std::string key = "profession_" + std::to_string(p) + "_craft_" + std::to_string(c);
            SRecipe recipe;
            config.GetInt(key + "_items_count", recipe.itemsCount);
            config.GetString(key + "_result", recipe.result);
            config.GetInt(key + "_unlock_level", recipe.unlockLevel);
            if (recipe.itemsCount < 0 || recipe.itemsCount > kMaxIngredients) {
                Xal::Info("%s: \"%s_items_count\" is %d; recipes take 1 to %d ingredients", kFile, key.c_str(),
                          recipe.itemsCount, kMaxIngredients);
                // Bounds the loop below: a count of 5 reads three ingredients, and -1 reads none.
                recipe.itemsCount = std::clamp(recipe.itemsCount, 0, kMaxIngredients);
            }
            for (int k = 1; k <= recipe.itemsCount; ++k) {
                std::string ingredient;
                int count = 0;
                config.GetString(key + "_item_" + std::to_string(k), ingredient);
                config.GetInt(key + "_item_" + std::to_string(k) + "_count", count);
                recipe.ingredients.push_back(ingredient);
                recipe.counts.push_back(count);
                if (ingredient.empty() || count < 1 || count > kMaxCount) {
                    Xal::Info("%s: %s needs %d of \"%s\"; the recipe cannot be made", kFile, key.c_str(), count,
                              ingredient.c_str());
                    recipe.sound = false;
                }
                if (!ingredient.empty() && ingredient == recipe.result) {
                    Xal::Info("%s: %s makes \"%s\" out of itself; the recipe cannot be made", kFile, key.c_str(),
                              ingredient.c_str());
                    recipe.sound = false;
                }
            }
            // A slot with neither ingredients nor a result is simply unused: it gets no message,
            // but still counts as unsound.
            const bool listed = recipe.itemsCount > 0 || !recipe.result.empty();
            if (listed && (recipe.result.empty() || recipe.itemsCount == 0)) {
                Xal::Info("%s: %s %s; the recipe cannot be made", kFile, key.c_str(),
                          recipe.result.empty() ? "makes nothing" : "needs nothing");
                recipe.sound = false;
            }
            if (!listed) recipe.sound = false;
            // Either way of learning is enough: the level has reached unlockLevel, or the script
            // named the result.
            recipe.available = recipe.unlockLevel <= level ||
                               std::find(unlocked.begin(), unlocked.end(), recipe.result) != unlocked.end();
            recipes[size_t(p)][size_t(c - 1)] = std::move(recipe);
        }
}

bool CRecipeBook::HasAvailable(int profession) const
{
    // The index is not checked, so profession must be 0 to 3.
    const auto& row = recipes[size_t(profession)];
    return std::any_of(row.begin(), row.end(), [](const SRecipe& recipe) { return recipe.available && recipe.sound; });
}

} // namespace velkar
