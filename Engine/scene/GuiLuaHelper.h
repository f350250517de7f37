#pragma once

namespace Xal {

class CAnimatedObject;
class CBaseObject;
class CClip;
class CParticleObject;

// Lets scripts reach the own methods of objects found with GetChild, which arrive as
// plain base objects. An object of another class gives null (nil in scripts).
class CGUILuaHelper {
public:
    CAnimatedObject* CastToAnimatedObject(CBaseObject* object) const;
    CParticleObject* CastToParticleObject(CBaseObject* object) const;
    CClip* CastToClip(CBaseObject* object) const;
};

} // namespace Xal
