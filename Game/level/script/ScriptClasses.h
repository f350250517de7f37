#pragma once

// Script classes of level parts that are not built yet (inventory windows,
// minigames). Each accepts its script calls and reports them on the
// log, so level scripts run unchanged; the parts derive from these classes and install
// their own objects under the same globals.

#include "Engine/core/Types.h"
#include "Engine/scene/BaseObject.h"
#include "Engine/scene/WindowObject.h"

#include <functional>
#include <set>
#include <string>

namespace Xal {
class CCallbackLUAAction;
}

namespace velkar {

class ILevelEconomy;

// What "GetItem" hands back: how many were taken.
struct SInventoryItem {
    int count = 0;
};

// "g_GameInventory": the level's inventory, kept by the economy.
class CGameInventory {
public:
    explicit CGameInventory(ILevelEconomy& economy) : economy(economy) {}
    virtual ~CGameInventory() = default;
    virtual void AddItem(const std::string& name, int count);
    // Takes count of the item when the inventory holds at least one, else reports it.
    virtual SInventoryItem* GetItem(const std::string& name, int count);
    virtual int GetItemCount(const std::string& name);

private:
    ILevelEconomy& economy;
    SInventoryItem last;
};

// A minigame window made by "CreateMinigame"; its callback runs when the game ends.
class CMinigameBase : public Xal::CWindowObject {
public:
    explicit CMinigameBase(std::string name) : CWindowObject(std::move(name)) {}
    virtual void SetCallback(Xal::CCallbackLUAAction* callback);
    // The game is over: the callback runs once.
    void Finish();
    // A stand-in for a minigame that is not built yet ends on its first update.
    int Update() override;
    bool standIn = false;

private:
    std::function<void()> callback;
};

// Starts a script's callback action later, if the action still lives then.
std::function<void()> LaterCallback(Xal::CCallbackLUAAction* action);

} // namespace velkar
