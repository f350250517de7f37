#pragma once

// What road objects ask of the level's economy: the resource counters, the inventory, the
// boosters in effect, the work speed, the goals, the pop-ups and the order queue. The
// parts that own these install their own implementation into Economy(); until then a
// stand-in keeps counters and inventory in memory and nothing else happens.

#include "Game/level/objects/ResourceCount.h"

#include <array>
#include <map>
#include <memory>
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
    // Progress on a goal of that kind (a house's first build); the stand-in credits the
    // current level's goals.
    virtual void CreditGoal(int kind, int amount);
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

// The process's economy seam, the stand-in until replaced.
std::unique_ptr<ILevelEconomy>& Economy();

} // namespace velkar
