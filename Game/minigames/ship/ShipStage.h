#pragma once

#include "Engine/core/Types.h"
#include "Game/minigames/frame/Polygon.h"

#include <string>
#include <vector>

namespace pugi {
class xml_node;
}

namespace ship {

struct SCheckpoint {
    Xal::Vector shipPosition;
    Xal::Vector anchorPosition;
    velkar::Polygon zone;
};

struct SStoneData {
    Xal::Vector at;
    float scale = 1.0f;
    velkar::Polygon outline; // window coordinates
};

struct SPirateData {
    Xal::Vector at;
    float speed = 80.0f;
};

// One stage of a channel, in window coordinates, apart from any picture.
struct SStage {
    static constexpr float kPirateSpeed = 80.0f;
    // A pirate faster than this would catch any ship that a player can steer.
    static constexpr float kMaxPirateSpeed = 160.0f;

    int number = 0;
    std::string background;
    std::vector<SCheckpoint> checkpoints;
    std::vector<SStoneData> stones;
    std::vector<SPirateData> pirates;
    std::vector<velkar::Polygon> shores;

    // Reads stage number of the channel file's root with the rock outline of the stone file
    // (board coordinates around the stone's position). False, with a message, when the
    // stage is missing or has no checkpoint to start from.
    bool Read(const pugi::xml_node& root, int stageNumber, const velkar::Polygon& stoneOutline, const std::string& file);
};

// The rock outline of the stone file's root: its "point" children.
velkar::Polygon ReadStoneOutline(const pugi::xml_node& root, const std::string& file);

// Board pixels of a 1366 x 768 channel to window coordinates.
inline Xal::Vector ChannelToWindow(float x, float y) { return {x - 683.0f, y - 384.0f, 0.0f}; }

} // namespace ship
