#pragma once

#include "Engine/scene/GraphicsObject.h"
#include "Game/minigames/frame/Polygon.h"

#include <functional>

namespace Xal {
class CAnimatedObject;
}

namespace ship {

// The player's ship: its picture and the animation of its sinking.
class CShip : public Xal::CBaseObject {
public:
    CShip();
    Xal::Vector Size() const;
    void ShowSunk(bool sunk);

    bool moving = false;
    Xal::CGraphicsObject* picture = nullptr;
    Xal::CAnimatedObject* drown = nullptr;
};

// The anchor the player drags; the ship sails toward it while it is held.
class CAnchor : public Xal::CGraphicsObject {
public:
    CAnchor();
    int OnMouseDown(int button) override;
    int OnMouseMove() override;
    int OnMouseUp(int button) override;
    // Lets go without a release (the ship sank or reached the end).
    void Release() { dragging = false; }

    bool dragging = false;
    std::function<void(bool held)> onHold;
};

class CStone : public Xal::CGraphicsObject {
public:
    CStone() : CGraphicsObject("stone") {}
    velkar::Polygon outline;
};

class CPiratesShip : public Xal::CGraphicsObject {
public:
    CPiratesShip() : CGraphicsObject("piratesShip") {}
    Xal::Vector startPosition;
    float speed = 80.0f;
    bool stopped = false;
};

} // namespace ship
