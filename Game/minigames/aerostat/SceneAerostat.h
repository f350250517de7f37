#pragma once

#include "Game/minigames/frame/MinigameBase.h"

#include <vector>

namespace Xal {
class CGraphicsObject;
}

namespace aerostat {

class CAerostat;
class CArrow;

// A balloon rises from the ground while arrows fly in from both sides; clicks knock them
// back. A pierced balloon falls, collapses and starts again; high enough it flies away.
class CSceneAerostat : public velkar::CMinigameBase {
public:
    static constexpr const char* kScreen = "xml/minigames/aerostat/config.xml";
    static constexpr const char* kArrows = "xml/minigames/aerostat/arrows_config.xml";
    static constexpr const char* kOutline = "xml/minigames/aerostat/aerostat_config.xml";

    CSceneAerostat();

    void BuildWindow() override;
    int Update() override;

    CAerostat* Balloon() const { return balloon; }
    const std::vector<CArrow*>& Arrows() const { return arrows; }
    bool IsWon() const { return won; }

private:
    Xal::CBaseObject* Container(const char* name);
    void FlyAway();

    Xal::CBaseObject* screen = nullptr;
    Xal::CGraphicsObject* shadow = nullptr;
    CAerostat* balloon = nullptr;
    std::vector<CArrow*> arrows;
    bool won = false;
};

} // namespace aerostat
