#pragma once

#include "Engine/scene/GraphicsObject.h"

#include <string>

namespace velkar {

// A picture of a minigame's own, attached to parent (which owns it from now on).
inline Xal::CGraphicsObject* AddPicture(Xal::CBaseObject& parent, const std::string& name, const std::string& texture)
{
    auto* picture = new Xal::CGraphicsObject(name);
    picture->SetTexture(texture);
    parent.AddChild(picture);
    return picture;
}

} // namespace velkar
