#pragma once

#include "Engine/scene/BaseObject.h"

#include <string>

namespace Xal {
class CGraphicsObject;
}
namespace velkar {
class CSequence;
}

namespace final_fight {

// The mark of one guard in the row over the arena; the lit one names the guard to strike.
class CGuardSymbol : public Xal::CBaseObject {
public:
    // The highlight is the picture of the same name ending in "_light.png".
    explicit CGuardSymbol(const std::string& image);

    // Fades in, then counts as shown.
    void Appear();
    // Gone at once.
    void Remove();
    // The highlight pulses in.
    void Light();
    // The highlight fades out and hides.
    void Dim();

    bool IsShown() const { return shown; }
    Xal::CGraphicsObject* Body() const { return body; }
    Xal::CGraphicsObject* Highlight() const { return highlight; }

private:
    void Replace(velkar::CSequence*& running, velkar::CSequence* next);

    Xal::CGraphicsObject* body = nullptr;
    Xal::CGraphicsObject* highlight = nullptr;
    velkar::CSequence* bodyFade = nullptr;
    velkar::CSequence* lightFade = nullptr;
    bool shown = false;
};

} // namespace final_fight
