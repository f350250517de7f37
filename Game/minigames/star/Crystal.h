#pragma once

#include "Engine/scene/BaseObject.h"

#include <functional>

namespace Xal {
class CGraphicsObject;
}

namespace star {

// One crystal of the board: a body that turns with each click and a glow over it. A press
// on it is handed to whoever plays the board.
class CCrystal : public Xal::CBaseObject {
public:
    static constexpr const char* kBodyTexture = "images/minigames/star/crystal_body.png";
    static constexpr const char* kLightTexture = "images/minigames/star/crystal_light.png";

    explicit CCrystal(int index);
    void DispatchEvent(Xal::Event event, Xal::CBaseObject* sender) override;

    Xal::CGraphicsObject* Body() const { return body; }
    Xal::CGraphicsObject* Light() const { return light; }
    int Index() const { return index; }
    std::function<void(int index)> onPress;

private:
    int index;
    Xal::CGraphicsObject* body = nullptr;
    Xal::CGraphicsObject* light = nullptr;
};

} // namespace star
