#pragma once

#include "Engine/scene/BaseObject.h"

#include <string>

namespace Xal {
class CClip;
}

namespace velkar {

// Boats rocking on a level's water: the clip "Idle" of "animations/boats.xml" (frozen in,
// "animations/boats_winter.xml", on a winter level), placed where the decor stands and played
// as the clip file says.
class CBoatsDecor : public Xal::CBaseObject {
public:
    static constexpr const char* kClipFile = "animations/boats.xml";
    static constexpr const char* kWinterClipFile = "animations/boats_winter.xml";

    explicit CBoatsDecor(std::string name = "UnnamedObject");

    void OnLoaded() override;
    void OnChildRemoved(Xal::CBaseObject* child) override;
    Xal::CClip* Clip() const { return clip; }

private:
    Xal::CClip* clip = nullptr; // owned as a child
};

} // namespace velkar
