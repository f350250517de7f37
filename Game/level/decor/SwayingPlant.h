#pragma once

#include "Engine/scene/BaseObject.h"
#include "Engine/scene/GraphicsObject.h"

#include <string>

namespace velkar {

// A picture whose top edge leans by an offset while its foot stays put.
class CSwayingPicture : public Xal::CGraphicsObject {
public:
    using CGraphicsObject::CGraphicsObject;
    int Draw() override;
    void SetTopOffset(float value) { topOffset = value; }
    float GetTopOffset() const { return topOffset; }

private:
    float topOffset = 0.0f;
    float restLeft = 0.0f;  // x of the upper corners as the quad was last built
    float restRight = 0.0f;
};

// A bush or a tree of a level's art: one picture "ObjectBush" of its kind and climate that
// sways, out of step with its neighbours.
class CSwayingPlant : public Xal::CBaseObject {
public:
    struct SKind {
        const char* folder;   // "bush" or "tree"
        const char* typeAttribute;
        float speed;          // radians a second
        float amplitude;      // units the top edge leans either way
    };

    CSwayingPlant(std::string name, const SKind& kind);

    int Update() override;
    void LoadAttributes(const pugi::xml_node& element) override;
    void OnChildRemoved(Xal::CBaseObject* child) override;

    // Shows the picture of this type in the level's climate (winter art when there is some).
    void SetType(int type);
    CSwayingPicture* Picture() const { return picture; }
    float GetPhase() const { return phase; }
    // The picture's path for a type and climate: winter pictures are "winter.png" beside
    // "base.png".
    static std::string PicturePath(const char* folder, int type, bool winter);

private:
    SKind kind;
    CSwayingPicture* picture = nullptr; // owned as a child
    float phase = 0.0f;
};

class CBushDecor : public CSwayingPlant {
public:
    explicit CBushDecor(std::string name = "UnnamedObject");
};

class CTreeDecor : public CSwayingPlant {
public:
    explicit CTreeDecor(std::string name = "UnnamedObject");
};

} // namespace velkar
