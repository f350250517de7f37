#include "Game/level/objects/LevelEconomy.h"

#include "Game/level/orders/GameTasks.h"
#include "Game/level/scene/SceneVelkar.h"

namespace velkar {

int ILevelEconomy::GetResource(int kind) const
{
    return kind >= 0 && kind < int(counters.size()) ? counters[size_t(kind)] : 0;
}

void ILevelEconomy::AddResource(int kind, int amount)
{
    if (kind >= 0 && kind < int(counters.size())) counters[size_t(kind)] += amount;
}

int ILevelEconomy::GetInventoryCount(const std::string& item) const
{
    const auto it = inventory.find(item);
    return it == inventory.end() ? 0 : it->second;
}

void ILevelEconomy::AddInventory(const std::string& item, int amount)
{
    int& count = inventory[item];
    count += amount;
    if (count <= 0) inventory.erase(item);
}

void ILevelEconomy::CreditGoal(int kind, int amount)
{
    if (CSceneVelkar* scene = CSceneVelkar::Current(); scene && scene->GetGameTasks())
        scene->GetGameTasks()->CompleteTask(kind, amount);
}

std::unique_ptr<ILevelEconomy>& Economy()
{
    static std::unique_ptr<ILevelEconomy> economy = std::make_unique<ILevelEconomy>();
    return economy;
}

} // namespace velkar
