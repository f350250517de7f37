#pragma once

#include "Engine/scene/BaseObject.h"

#include <string>

namespace Xal {
class CVideoObject;
}

namespace velkar {

// The cat hiding in a level's art: it sits ("Stay") until clicked, jumps out ("Jump"),
// looks around ("Look") and at the next click jumps back ("JumpBack"). Every click on it
// counts for its trophy.
class CCatDecor : public Xal::CBaseObject {
public:
    explicit CCatDecor(std::string name = "UnnamedObject");

    void DispatchEvent(Xal::Event event, Xal::CBaseObject* sender) override;
    void OnChildRemoved(Xal::CBaseObject* child) override;

    Xal::CVideoObject* Part(const std::string& id) const;

private:
    // Hides from, shows next and plays it from the start.
    static void Swap(Xal::CVideoObject* from, Xal::CVideoObject* next);
    static void PlaySound(const char* name);

    Xal::CVideoObject* stay = nullptr; // these four are owned as children
    Xal::CVideoObject* jump = nullptr;
    Xal::CVideoObject* look = nullptr;
    Xal::CVideoObject* jumpBack = nullptr;
};

} // namespace velkar
