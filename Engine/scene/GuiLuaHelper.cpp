#include "Engine/scene/GuiLuaHelper.h"

#include "Engine/scene/AnimatedObject.h"
#include "Engine/scene/Clip.h"

namespace Xal {

CAnimatedObject* CGUILuaHelper::CastToAnimatedObject(CBaseObject* object) const
{
    return dynamic_cast<CAnimatedObject*>(object);
}

CClip* CGUILuaHelper::CastToClip(CBaseObject* object) const { return dynamic_cast<CClip*>(object); }

} // namespace Xal
