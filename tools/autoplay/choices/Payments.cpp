/*
 * Finds the most valuable non-house order that is short of a resource the given pile contains, and
 * lends its worth to the pile.
 */
#include "tools/autoplay/choices/Payments.h"
#include "tools/autoplay/choices/ChoiceBasics.h"

#include "Game/level/houses/BaseHouseObject.h"
#include "Game/level/objects/BasePathObject.h"
#include "Game/level/orders/GameResourcesManager.h"
#include "Game/level/scene/SceneVelkar.h"

#include <algorithm>

namespace autoplay {

namespace {

bool Gives(const velkar::CBasePathObject& pile, int kind)
{
    for (const velkar::SResourceCount& given : pile.GetGive())
        if (given.kind == kind && given.count > 0) return true;
    return false;
}

} // namespace

int PaysForAWantedObstacle(const velkar::CSceneVelkar& scene, const velkar::CBasePathObject& pile,
                           const ObjectWorth& worth)
{
    if (!scene.GetResources() || pile.GetGive().empty()) return 0;
    int best = 0;
    for (const velkar::CBasePathObject* object : scene.Objects()) {
        if (object == &pile || dynamic_cast<const velkar::CBaseHouseObject*>(object) || !IsOrderable(*object)) continue;
        bool helps = false;
        // One short resource is enough and the pile's amount is not weighed: with 2 wood held and
        // 5 needed, a pile giving 1 wood helps. Needs outside food to gold are passed over.
        for (const velkar::SResourceCount& needed : object->GetNeed())
            if (needed.kind >= velkar::kFood && needed.kind <= velkar::kGold &&
                scene.GetResources()->Get(needed.kind) < needed.count && Gives(pile, needed.kind))
                helps = true;
        // The callback is asked only about objects the pile helps, and starting from 0 keeps a
        // negative worth from coming out.
        if (helps) best = std::max(best, worth(*object));
    }
    return best;
}

} // namespace autoplay
