/*
 * Owns the one profile store behind Profiles(), created in memory on first use, and lets a caller
 * exchange it for another.
 */
#include "Game/menu/ProfileAccess.h"

#include "Game/menu/MemoryProfiles.h"

namespace game {

namespace {

std::unique_ptr<IProfileAccess>& Store()
{
    static std::unique_ptr<IProfileAccess> store = std::make_unique<CMemoryProfiles>();
    return store;
}

} // namespace

IProfileAccess& Profiles() { return *Store(); }

std::unique_ptr<IProfileAccess> SetProfiles(std::unique_ptr<IProfileAccess> store)
{
    if (!store) store = std::make_unique<CMemoryProfiles>();
    // After the swap the parameter holds the former store, which passes to the caller.
    std::swap(store, Store());
    return store;
}

} // namespace game
