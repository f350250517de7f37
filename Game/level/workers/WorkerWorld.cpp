/*
 * Default answers of the worker world that need more than a constant: telling houses by category,
 * and playing sounds.
 */
#include "Game/level/workers/WorkerWorld.h"

#include "Engine/core/Engine.h"
#include "Game/level/objects/BasePathObject.h"

namespace velkar {

bool IWorkerWorld::IsHouse(const CBasePathObject& object) const
{
    const int category = object.GetCategory();
    return category != CBasePathObject::Ordinary && category != CBasePathObject::ValdorTarget;
}

void IWorkerWorld::PlaySound(const std::string& name)
{
    // Without an engine the call does nothing.
    if (Xal::HasEngine()) Xal::GetEngine().sound.Play(name);
}

} // namespace velkar
