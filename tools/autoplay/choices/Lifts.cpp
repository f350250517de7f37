/*
 * Rates a ruin that blocks the road by trying the path to the other orderable objects and taking
 * the best value among those this ruin holds up.
 */
#include "tools/autoplay/choices/Lifts.h"
#include "tools/autoplay/choices/ChoiceBasics.h"
#include "tools/autoplay/PlayChooser.h"
#include "tools/autoplay/choices/BuildGoals.h"

#include "Game/level/houses/BaseHouseObject.h"
#include "Game/level/objects/BasePathObject.h"
#include "Game/level/orders/GameActionManager.h"
#include "Game/level/orders/LevelServices.h"
#include "Game/level/scene/SceneVelkar.h"

#include <algorithm>

namespace autoplay {

using velkar::CBaseHouseObject;
using velkar::CBasePathObject;

namespace {

} // namespace

int OpensTheRoadValue(velkar::CSceneVelkar& scene, const CBasePathObject& object)
{
    const auto* house = dynamic_cast<const CBaseHouseObject*>(&object);
    if (!house || house->GetLevel() != 0 || house->GetOrderKind() != CBasePathObject::kBuildOrRepair ||
        !house->BlocksRoad() || !scene.GetServices())
        return 0;
    velkar::CLevelServices& services = *scene.GetServices();
    int best = 0;
    for (const CBasePathObject* other : scene.Objects()) {
        if (other == &object || !IsOrderable(*other)) continue;
        const velkar::WorkerFamily family = velkar::CGameActionManager::FamilyOf(other->GetOrderKind());
        const int home = services.HomePoint(family);
        // Orders that can be reached already gain nothing from the build, and skipping them also
        // spares the path search.
        if (scene.Roads().IsRoutable(home, other->GetPoint())) continue;
        // The result is dropped: the call is made for the blocker it leaves in Roads(), so it has
        // to come right before Blocker() is read.
        scene.FindPath(home, other->GetPoint());
        if (scene.Roads().Blocker() != &object) continue;
        // A maximum, not a sum: orders worth 60 and 100 behind the house make it worth 100.
        best = std::max({best, OrderValue(scene, *other), CustomBuildGoalValue(scene, *other)});
    }
    return best;
}

} // namespace autoplay
