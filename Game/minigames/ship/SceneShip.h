#pragma once

#include "Game/minigames/frame/MinigameBase.h"
#include "Game/minigames/ship/ShipRules.h"
#include "Game/minigames/ship/ShipStage.h"

#include <memory>
#include <vector>

namespace Xal {
class CGraphicsObject;
}

namespace ship {

class CAnchor;
class CPiratesShip;
class CShip;
class CStone;

// The player steers a ship through a channel by dragging its anchor: rocks and shores sink
// it, pirates chase it when it comes near, and a sunk ship starts again at the last
// checkpoint passed. The last checkpoint ends a stage; the second stage ends the puzzle.
class CSceneShip : public velkar::CMinigameBase {
public:
    static constexpr const char* kConfig = "xml/minigames/ship/config.xml";
    static constexpr const char* kStoneConfig = "xml/minigames/ship/stone_config.xml";
    static constexpr int kStages = 2;
    static constexpr float kSinkSeconds = 0.7f;
    static constexpr float kGlideSeconds = 1.5f;
    static constexpr float kFadeSeconds = 1.0f;

    CSceneShip();

    void BuildWindow() override;
    int Update() override;

    // One frame of sailing and chasing of dt seconds (the update runs it with the frame time).
    void Sail(float dt);

    int Stage() const { return stage; }
    bool IsFinishing() const { return finishing; }
    bool IsSinking() const { return sinking; }
    int CurrentCheckpoint() const { return currentCheckpoint; }
    const SStage& StageData() const { return data; }
    const CObstacles& Obstacles() const { return *obstacles; }
    CShip* Ship() const { return ship; }
    CAnchor* Anchor() const { return anchor; }
    const std::vector<CPiratesShip*>& Pirates() const { return pirates; }
    const std::vector<CStone*>& Stones() const { return stones; }
    void SetMoving(bool on);
    void Sink();

private:
    bool BuildStage(int number);
    void NextStage();
    void Restart();
    void Finish();
    void StageFaded();

    int stage = -1;
    bool finishing = false;
    bool sinking = false;
    Xal::CBaseObject* gameContainer = nullptr;
    Xal::CGraphicsObject* dark = nullptr;
    SStage data;
    std::unique_ptr<CObstacles> obstacles;
    velkar::Polygon stoneOutline;
    int currentCheckpoint = 0;
    std::vector<CStone*> stones;
    std::vector<CPiratesShip*> pirates;
    CShip* ship = nullptr;
    CAnchor* anchor = nullptr;
};

} // namespace ship
