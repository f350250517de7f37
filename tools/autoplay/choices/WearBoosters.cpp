/*
 * Works in two passes over the level's boosters: the first collects the slots of worn ones, the
 * second returns the first obtained, unworn booster whose slot is not among them.
 */
#include "tools/autoplay/choices/WearBoosters.h"

#include "Game/level/scene/SceneVelkar.h"

#include <set>

namespace autoplay {

const velkar::CGameBoosterManager::SBooster* BoosterForAFreePlace(const velkar::CSceneVelkar& scene)
{
    const velkar::CGameBoosterManager* boosters = scene.Boosters();
    if (!boosters) return nullptr;
    // Slot indices are compared rather than places, so places that share an index exclude each
    // other.
    std::set<int> taken;
    for (const auto& [name, booster] : boosters->Boosters())
        if (booster.worn) taken.insert(velkar::CGameBoosterManager::WearSlotIndex(booster.place));
    for (const auto& [name, booster] : boosters->Boosters())
        if (booster.obtained && !booster.worn && !taken.count(velkar::CGameBoosterManager::WearSlotIndex(booster.place)))
            return &booster;
    return nullptr;
}

} // namespace autoplay
