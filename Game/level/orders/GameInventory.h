#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace velkar {

class CSceneVelkar;

// What "GetItem" hands back: the item's title and count when it was taken.
struct SInventoryItem {
    std::u16string title;
    int count = 0;
};

// "g_GameInventory": the items collected on this level (tools, materials, story objects), in
// the order they first came. Lives as long as the level; nothing of it is saved.
class CGameInventory {
public:
    using WatchCallback = std::function<void(void* argument)>;
    struct SEntry {
        std::string key;
        SInventoryItem item;
    };

    // scene: the level whose goals an item credits and whose houses' markers follow the items.
    explicit CGameInventory(CSceneVelkar* scene = nullptr) : scene(scene) {}
    virtual ~CGameInventory() = default;

    // Adds n of the item (a new entry at the end), credits the level's goal of that name by
    // one and fires the watches the new count reaches.
    virtual void AddItem(const std::string& key, int count);
    // Takes n out of an item held (the count may drop below zero); an item that is not held
    // is reported and a zero count handed back.
    virtual SInventoryItem* GetItem(const std::string& key, int count);
    virtual int GetItemCount(const std::string& key);
    // The held item, or none; an entry that dropped below one is removed here.
    SInventoryItem* FindItem(const std::string& key);
    // Calls callback(argument) on every addition that brings the item to threshold or more;
    // a later watch on the same item replaces it.
    void AddWatch(const std::string& key, int threshold, void* argument, WatchCallback callback);
    // Takes n out without a message (what orders pay); whether any was held.
    bool Take(const std::string& key, int count);

    // The entries with at least one, in order.
    std::vector<const SEntry*> HeldEntries() const;

private:
    struct SWatch {
        int threshold = 0;
        void* argument = nullptr;
        WatchCallback callback;
    };
    void RefreshHouseMarkers();

    CSceneVelkar* scene;
    std::vector<SEntry> entries;
    std::map<std::string, SWatch> watches;
    SInventoryItem handedOut;
};

} // namespace velkar
