#pragma once

#include "Game/minigames/frame/MinigameBase.h"

namespace velkar {

// A minigame that is not built yet: it says so and ends on its first update, so level
// scripts that open it run on.
class CStandInMinigame : public CMinigameBase {
public:
    explicit CStandInMinigame(const std::string& windowName) : CMinigameBase(windowName) {}
    int Update() override;
};

} // namespace velkar
