#include "Game/level/script/ScriptClasses.h"

#include "Engine/actions/CallbackActions.h"
#include "Engine/core/Log.h"
#include "Game/level/objects/LevelEconomy.h"

namespace velkar {

void CGameInventory::AddItem(const std::string& name, int count)
{
    economy.AddInventory(name, count);
    economy.RefreshHouseMarkers();
}

SInventoryItem* CGameInventory::GetItem(const std::string& name, int count)
{
    last.count = 0;
    if (economy.GetInventoryCount(name) < 1) {
        Xal::Info("No item '%s' in inventory!", name.c_str());
        return &last;
    }
    last.count = count;
    economy.AddInventory(name, -count);
    economy.RefreshHouseMarkers();
    return &last;
}

int CGameInventory::GetItemCount(const std::string& name) { return economy.GetInventoryCount(name); }

std::function<void()> LaterCallback(Xal::CCallbackLUAAction* action)
{
    if (!action) return {};
    return [action, alive = action->LifeSignal().Watch()] {
        if (*alive) action->Start();
    };
}

void CMinigameBase::SetCallback(Xal::CCallbackLUAAction* action) { callback = LaterCallback(action); }

void CMinigameBase::Finish()
{
    const std::function<void()> action = std::move(callback);
    callback = nullptr;
    if (action) action();
}

int CMinigameBase::Update()
{
    if (standIn && !IsDestroyed()) {
        Xal::Info("Minigame \"%s\" is not built yet; it ends at once", GetId().c_str());
        Finish();
        Destroy();
        return 0;
    }
    return CWindowObject::Update();
}

} // namespace velkar
