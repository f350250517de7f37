#pragma once

#include "Engine/scene/GraphicsObject.h"
#include "Game/minigames/frame/Polygon.h"

namespace Xal {
class CEmmiter;
}

namespace differences {

// One difference: its picture over one side of the scene, the outline a press must hit,
// and the flare shaped like it at the mirrored place.
class COtherness : public Xal::CGraphicsObject {
public:
    COtherness() : CGraphicsObject("otherness") {}

    velkar::Polygon outline;
    bool found = false;
    Xal::CEmmiter* effect = nullptr; // a sibling drawn beneath; owned by the window
};

// A progress mark: it lights up as a difference is found.
class CLabel : public Xal::CGraphicsObject {
public:
    CLabel() : CGraphicsObject("label") { SetColor(Xal::Color(0, 255, 255, 255)); }
};

} // namespace differences
