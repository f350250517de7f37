/*
 * Keeps resource counters and item counts in memory, ignoring resource kinds out of range and
 * reading unknown items as zero.
 */
#include "Game/level/objects/LevelEconomy.h"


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
    // An item used up leaves the map, so its count never stays at zero or below.
    if (count <= 0) inventory.erase(item);
}

} // namespace velkar
