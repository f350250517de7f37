#pragma once

// The craft recipes of "xml/config/craft.xml": four professions of three recipes each, the
// ones a level has learnt, and the checks that keep a broken file from giving things away.

#include <array>
#include <string>
#include <vector>

namespace velkar {

struct SRecipe {
    int itemsCount = 0;
    std::string result;
    std::vector<std::string> ingredients;
    std::vector<int> counts;
    int unlockLevel = 0;
    // Learnt on this level: by its unlock level or by the level's script.
    bool available = false;
    // The recipe holds together (a result, ingredients with positive counts, not its own input);
    // a broken one is shown but never made.
    bool sound = true;
};

class CRecipeBook {
public:
    static constexpr const char* kFile = "xml/config/craft.xml";
    static constexpr int kProfessions = 4;
    static constexpr int kRecipes = 3;
    static constexpr int kMaxIngredients = 3;
    // No recipe needs more than this of one thing; more is a typing slip.
    static constexpr int kMaxCount = 999;

    // Reads the file for level, with the recipes the level's script unlocked by result name.
    void Load(int level, const std::vector<std::string>& unlocked);
    const SRecipe& Recipe(int profession, int recipe) const { return recipes[size_t(profession)][size_t(recipe - 1)]; }
    // Whether any recipe of the profession is learnt.
    bool HasAvailable(int profession) const;

    // The resource counter a key names ("food" … "gold"), or -1 for an inventory item.
    static int ResourceKind(const std::string& key);

private:
    std::array<std::array<SRecipe, kRecipes>, kProfessions> recipes{};
};

} // namespace velkar
