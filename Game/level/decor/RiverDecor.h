#pragma once

#include "Engine/scene/BaseObject.h"
#include "Game/level/decor/RiverGrid.h"

#include <string>

namespace Xal {
class CAnimatedObject;
class CGraphicsObject;
}

namespace velkar {

// A level's moving water: the picture "texture" drawn as a wobbling grid a little larger
// than the picture, and over it the caustics, light playing on the water.
class CRiverDecor : public Xal::CBaseObject {
public:
    static constexpr int kDefaultGrid = 40;
    static constexpr const char* kCausticsSheet = "images/effects/caustics_blur.png";

    explicit CRiverDecor(std::string name = "UnnamedObject");

    void LoadAttributes(const pugi::xml_node& element) override;
    void OnChildRemoved(Xal::CBaseObject* child) override;
    int Update() override;
    int Draw() override;

    // Sets the water up; a missing texture is reported and the placeholder is drawn.
    void Setup(const std::string& texture, int columns, int rows, bool hideBackground, bool caustics, int causticsAlpha);
    const CRiverGrid& Grid() const { return grid; }
    Xal::CAnimatedObject* Caustics() const { return caustics; }
    float GetPhase() const { return phase; }

private:
    CRiverGrid grid;
    Xal::CGraphicsObject* picture = nullptr;   // owned as a child, never drawn: it holds the texture
    Xal::CAnimatedObject* caustics = nullptr;  // owned as a child, when shown
    float phase = 0.0f;
    uint32_t vertexColor = 0xFFFFFFFFu;
};

} // namespace velkar
