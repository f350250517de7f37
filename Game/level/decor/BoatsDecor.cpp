#include "Game/level/decor/BoatsDecor.h"

#include "Engine/scene/Clip.h"
#include "Game/level/scene/SceneVelkar.h"

#include <memory>

namespace velkar {

CBoatsDecor::CBoatsDecor(std::string objectName) : CBaseObject(std::move(objectName))
{
    auto idle = std::make_unique<Xal::CClip>("Idle");
    clip = idle.get();
    AddChild(std::move(idle));
    const CSceneVelkar* scene = CSceneVelkar::Current();
    clip->Load(scene && scene->GetClimate() == "winter" ? kWinterClipFile : kClipFile, "Idle");
    clip->Play(true);
}

void CBoatsDecor::OnLoaded()
{
    // The decor's own attributes are known only now; the clip, at the decor's origin, takes
    // its size and hot spot.
    if (!clip) return;
    clip->SetSize(size);
    clip->SetHotSpot(hotSpot, customHotSpot);
}

void CBoatsDecor::OnChildRemoved(Xal::CBaseObject* child)
{
    if (child == clip) clip = nullptr;
}

} // namespace velkar
