#include "tools/autoplay/choices/Chains.h"

#include "Game/level/houses/BaseHouseObject.h"
#include "Game/level/orders/GameResourcesManager.h"
#include "Game/level/scene/SceneVelkar.h"
#include "tools/autoplay/PlayChooser.h"

#include <string>

namespace autoplay {

namespace {

// The kind of goods the house makes, or -1.
int GoodsKind(const velkar::CBaseHouseObject& house)
{
    for (int kind = velkar::kFood; kind <= velkar::kGold; ++kind)
        if (house.GetGoodsType() == std::string("game_resource_") + velkar::CGameResourcesManager::ResourceName(kind))
            return kind;
    return -1;
}

bool Orderable(const velkar::CBasePathObject& object)
{
    return object.IsVisible() && object.IsClickable() && !object.IsDisabled() && !object.IsTaken() &&
           !object.IsDestroyed() && object.GetOrderKind() == velkar::CBasePathObject::kBuildOrRepair;
}

// Chains are followed one step: the worth of the fed house leaves chains out, so that two
// producers that feed each other do not count on each other.
int depth = 0;

} // namespace

int ChainHouseValue(const velkar::CSceneVelkar& scene, const velkar::CBaseHouseObject& house)
{
    if (depth > 0 || house.GetLevel() != 0 || !scene.GetResources()) return 0;
    const int goods = GoodsKind(house);
    if (goods < 0) return 0;
    ++depth;
    int value = 0;
    for (const velkar::CBasePathObject* object : scene.Objects()) {
        const auto* other = dynamic_cast<const velkar::CBaseHouseObject*>(object);
        if (!other || other == &house || !Orderable(*other)) continue;
        bool lacks = false;
        for (const velkar::SResourceCount& need : other->GetNeed())
            lacks = lacks || (need.kind == goods && scene.GetResources()->Get(goods) < need.count);
        if (lacks && OrderValue(scene, *other) > 0) {
            value = kFeedsAWantedHouse;
            break;
        }
    }
    --depth;
    return value;
}

} // namespace autoplay
