#pragma once

// What road objects ask of the level's economy: the resource counters, the inventory, the
// boosters in effect, the work speed, the goals, the pop-ups and the order queue. Each level
// owns one and hands it to its objects as it makes them; an object outside any level keeps
// a stand-in of its own, which holds counters and inventory in memory and does nothing else.

#include "Game/level/objects/ResourceCount.h"

#include <array>
#include <map>
#include <string>

namespace velkar {

class CBasePathObject;

class ILevelEconomy {
public:
    virtual ~ILevelEconomy() = default;

    // Counters of food, wood, stone, iron and gold (kinds 0 to 4).
    virtual int GetResource(int kind) const;
    // Adds (or with a negative amount takes) to a counter; adding credits the goals.
    virtual void AddResource(int kind, int amount);
    virtual int GetInventoryCount(const std::string& item) const;
    virtual void AddInventory(const std::string& item, int amount);
    // Whether a booster is in effect in this level ("shoulder_bag", "gloves", "jacket"...).
    virtual bool IsBoosterInEffect(const std::string&) const { return false; }
    // Factor on work progress from the second bonus and the booster "treads".
    virtual float WorkFactor() const { return 1.0f; }
    // A pop-up of +amount or -amount of an entry at an object.
    virtual void ShowPopup(CBasePathObject&, const SResourceCount&, int) {}
    virtual void RefreshHouseMarkers() {}
    // The goal of clearing the road: one more obstacle in the level, one cleared.
    virtual void AddObstacle() { ++obstacles; }
    virtual void CreditCleanRoad() { ++cleared; }
    // Progress on a goal of that kind (a house's first build).
    virtual void CreditGoal(int, int) {}
    // The player's order on an object, with its order kind; the stand-in queues nothing.
    virtual void PlaceOrder(CBasePathObject&, int) {}
    // Whether the booster "pendant" was used (pumpkins regrow fast).
    virtual bool WasPendantUsed() const { return false; }
    // Whether the player's voice option is on.
    virtual bool VoicesOn() const { return true; }

    int obstacles = 0;
    int cleared = 0;

protected:
    std::array<int, 5> counters{};
    std::map<std::string, int> inventory;
};

} // namespace velkar
