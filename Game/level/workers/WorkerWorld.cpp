#include "Game/level/workers/WorkerWorld.h"

#include "Engine/core/Engine.h"
#include "Game/level/objects/BasePathObject.h"
#include "Game/level/scene/SceneVelkar.h"
#include "Game/level/houses/ElevatorHouse.h"

namespace velkar {

namespace {
std::unique_ptr<IWorkerWorld>& Installed()
{
    static std::unique_ptr<IWorkerWorld> world = std::make_unique<IWorkerWorld>();
    return world;
}
} // namespace

bool IWorkerWorld::IsHouse(const CBasePathObject& object) const
{
    const int category = object.GetCategory();
    return category != CBasePathObject::Ordinary && category != CBasePathObject::ValdorTarget;
}

int IWorkerWorld::MainHouseLevel() const
{
    const CSceneVelkar* scene = CSceneVelkar::Current();
    const auto* house = scene ? dynamic_cast<const CBaseHouseObject*>(scene->GetMainHouse()) : nullptr;
    return house ? house->GetLevel() : 0;
}

bool IWorkerWorld::RequestLift(CBasePathObject& elevator, CPerson& person, bool up, int destination)
{
    return CElevatorHouseObject::TakeRequest(elevator, person, up, destination);
}

void IWorkerWorld::PlaySound(const std::string& name)
{
    if (Xal::HasEngine()) Xal::GetEngine().sound.Play(name);
}

IWorkerWorld& WorkerWorld() { return *Installed(); }

void SetWorkerWorld(std::unique_ptr<IWorkerWorld> world)
{
    Installed() = world ? std::move(world) : std::make_unique<IWorkerWorld>();
}

} // namespace velkar
