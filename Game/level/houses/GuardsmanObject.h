#pragma once

#include "Game/level/objects/BasePathObject.h"

namespace velkar {

class CGuardsmanHouseObject;

// The raiding guardsman as the player sees him: a click on him while he raids sends a valdor
// (order kind 9). It rides on the tower's guardsman figure, stands for the house he is raiding
// (where the valdor meets him) and never blocks a road. When the valdor's fight ends the raid
// is foiled: the guardsman goes back out of sight and the house keeps its level.
class CGuardsmanObject : public CBasePathObject {
public:
    static constexpr const char* kTypeName = "game_person_guardsman";
    // The valdor's fight, seconds, as against the tower.
    static constexpr float kFightSeconds = 3.0f;
    // The hit area over the figure, which stands on its position.
    static constexpr float kWidth = 40.0f;
    static constexpr float kHeight = 70.0f;

    explicit CGuardsmanObject(CGuardsmanHouseObject& tower);

    // Orderable while the guardsman is out raiding and no valdor fights him yet.
    int GetOrderKind() const override;
    bool BlocksRoad() const override { return false; }
    bool DescribesLists() const override { return false; }
    void Take() override;

    // The raid began on the house at point: that is where the valdor goes.
    void OnRaid(int housePoint) { point = housePoint; }

private:
    CGuardsmanHouseObject& tower;
};

} // namespace velkar
