/*
 * Keeps item counts by key in order of arrival and tells the level when they change. Additions and
 * removals both go through FindItem, then refresh the house markers; additions also credit a goal
 * of the same name and may fire a watch. A count may fall below one, and its entry then stays in
 * the list until the next FindItem for that key erases it.
 */
#include "Game/level/orders/GameInventory.h"

#include "Engine/core/Engine.h"
#include "Engine/core/Log.h"
#include "Game/level/houses/BaseHouseObject.h"
#include "Game/level/orders/GameTasks.h"
#include "Game/level/scene/SceneVelkar.h"

#include <algorithm>
#include <climits>

namespace velkar {

namespace {
// Counts are held within this so that repeated additions never overflow.
constexpr long long kMaxCount = INT_MAX / 2;

int Clamped(long long value) { return int(std::clamp<long long>(value, -kMaxCount, kMaxCount)); }
} // namespace

SInventoryItem* CGameInventory::FindItem(const std::string& key)
{
    auto found = std::find_if(entries.begin(), entries.end(), [&](const SEntry& entry) { return entry.key == key; });
    if (found == entries.end()) return nullptr;
    if (found->item.count < 1) {
        // Erasing drops a negative count too: 1 held minus 3 leaves -2, and adding 3 afterwards
        // starts a new entry at 3, not 1.
        entries.erase(found);
        return nullptr;
    }
    // Points into the vector, so it holds only until an entry is added or erased.
    return &found->item;
}

void CGameInventory::AddItem(const std::string& key, int count)
{
    int now = count;
    if (SInventoryItem* item = FindItem(key)) {
        item->count = Clamped((long long)item->count + count);
        now = item->count;
    } else {
        SEntry entry{key, {}};
        entry.item.title = Xal::HasEngine() ? Xal::GetEngine().localization.GetText(key) : std::u16string();
        entry.item.count = Clamped(count);
        now = entry.item.count;
        entries.push_back(std::move(entry));
    }
    // Asked first because CompleteCustomTask logs a message when no goal has that name.
    if (scene && scene->GetGameTasks() && scene->GetGameTasks()->HasCustomTask(key))
        scene->GetGameTasks()->CompleteCustomTask(key, 1);
    RefreshHouseMarkers();
    auto watch = watches.find(key);
    if (watch != watches.end() && watch->second.threshold <= now && watch->second.callback) {
        const SWatch fired = watch->second; // the callback may replace the watch
        fired.callback(fired.argument);
    }
}

SInventoryItem* CGameInventory::GetItem(const std::string& key, int count)
{
    // One shared slot backs the returned pointer, so the next GetItem overwrites the previous
    // result.
    handedOut = SInventoryItem{};
    SInventoryItem* item = FindItem(key);
    if (!item) {
        Xal::Info("No item '%s' in inventory!", key.c_str());
        return &handedOut;
    }
    item->count = Clamped((long long)item->count - count);
    handedOut.title = item->title;
    // This is the count asked for, even if fewer were held: asking 5 of 2 hands back 5 and leaves
    // -3.
    handedOut.count = count;
    RefreshHouseMarkers();
    return &handedOut;
}

bool CGameInventory::Take(const std::string& key, int count)
{
    SInventoryItem* item = FindItem(key);
    if (!item) return false;
    item->count = Clamped((long long)item->count - count);
    RefreshHouseMarkers();
    return true;
}

int CGameInventory::GetItemCount(const std::string& key)
{
    const SInventoryItem* item = FindItem(key);
    return item ? item->count : 0;
}

void CGameInventory::AddWatch(const std::string& key, int threshold, void* argument, WatchCallback callback)
{
    // The present count is not looked at; a threshold already reached fires on the next addition.
    watches[key] = SWatch{threshold, argument, std::move(callback)};
}

std::vector<const CGameInventory::SEntry*> CGameInventory::HeldEntries() const
{
    std::vector<const SEntry*> held;
    // Being const, this cannot prune spent entries as FindItem does, so it filters them out.
    for (const SEntry& entry : entries)
        if (entry.item.count >= 1) held.push_back(&entry);
    return held;
}

void CGameInventory::RefreshHouseMarkers()
{
    if (scene) CBaseHouseObject::RefreshAllMarkers();
}

} // namespace velkar
