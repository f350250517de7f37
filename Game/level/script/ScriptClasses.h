#pragma once

// Script classes of level parts that are not built yet (boosters, inventory windows,
// dialogs, the tutorial). Each accepts its script calls and reports them on the
// log, so level scripts run unchanged; the parts derive from these classes and install
// their own objects under the same globals.

#include "Engine/core/Types.h"
#include "Engine/scene/BaseObject.h"
#include "Engine/scene/WindowObject.h"
#include "Game/level/common/TutorialHints.h"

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

// "g_Tutorial": the tutorial window.
class CTutorialWindow : public Xal::CBaseObject, public ITutorialHints {
public:
    CTutorialWindow() : CBaseObject("TutorialWindow") {}
    void ShowTutorial(int hint) override;
    bool WasShown(int hint) const override { return shownSteps.count(hint) != 0; }

protected:
    std::set<int> shownSteps;
};

// Starts a script's callback action later, if the action still lives then.
std::function<void()> LaterCallback(Xal::CCallbackLUAAction* action);

// "g_BoostersManager".
class CGameBoosterManager : public Xal::CBaseObject {
public:
    CGameBoosterManager() : CBaseObject("Booster Manager") {}
    virtual void ActivateBooster(const std::string& name);
    virtual void WearBooster(const std::string& name);
    virtual void ShowNewBooster(const std::string& name);
    virtual void UnwearBooster(const std::string& name);
};

// "g_GameDialog".
class CGameDialog : public Xal::CBaseObject {
public:
    CGameDialog() : CBaseObject("GameDialog") {}
    virtual void AddPhrase(const std::string& key, bool left, float duration);
    virtual void ClearDialog();
    virtual void RunDialog(float delay);
    virtual void SetBackground(const std::string& texture);
    virtual void SetLeftPerson(const std::string& texture, Xal::Vector offset);
    virtual void SetImagePos(float x, float y);
    virtual void SetRightPerson(const std::string& texture, Xal::Vector offset);
};

} // namespace velkar
