/*
 * Each helper narrows a base pointer with dynamic_cast, which needs the full class definitions
 * included here and also turns a null argument into null.
 */
#include "Engine/scene/GuiLuaHelper.h"

#include "Engine/scene/AnimatedObject.h"
#include "Engine/scene/Clip.h"
#include "Engine/scene/ParticleObject.h"

namespace Xal {

CAnimatedObject* CGUILuaHelper::CastToAnimatedObject(CBaseObject* object) const
{
    return dynamic_cast<CAnimatedObject*>(object);
}

CParticleObject* CGUILuaHelper::CastToParticleObject(CBaseObject* object) const
{
    return dynamic_cast<CParticleObject*>(object);
}

CClip* CGUILuaHelper::CastToClip(CBaseObject* object) const { return dynamic_cast<CClip*>(object); }

} // namespace Xal
