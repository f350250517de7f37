#pragma once

// How the playtester plays a minigame a level opens: it clicks the moves of the puzzle's
// solver through real input, or, when told to, waits for the skip button and clicks it.

#include "tools/autoplay/PlayChooser.h"

#include <memory>
#include <optional>
#include <vector>

namespace ship {
class CSceneShip;
}

namespace aerostat {
class CSceneAerostat;
}
namespace velkar {
class CMinigameBase;
class CSceneVelkar;
} // namespace velkar

namespace autoplay {

// The minigame open over the level (it may be closing); none otherwise.
velkar::CMinigameBase* OpenMinigame(const velkar::CSceneVelkar& scene);

class CMinigamePlayer {
public:
    explicit CMinigamePlayer(bool skip = false) : skip(skip) {}

    // The next click on the open minigame; none while it moves, flashes or waits.
    std::optional<SClickTarget> Choose(velkar::CMinigameBase& game);
    // While a held press drags: where the mouse moves next; none to let go.
    std::optional<Xal::Vector> Drag(velkar::CMinigameBase& game);
    int Solved() const { return solved; }
    int Skipped() const { return skipped; }
    // Differences found and ship checkpoints passed in solved minigames.
    int DifferencesFound() const { return differencesFound; }
    int CheckpointsPassed() const { return checkpointsPassed; }

private:
    // Counts the game once, as solved or skipped.
    void Count(velkar::CMinigameBase& game, bool won);
    std::optional<SClickTarget> SkipButton(velkar::CMinigameBase& game);
    std::optional<SClickTarget> ChooseShip(ship::CSceneShip& game);

    // The way the ship follows to the next checkpoint, and which checkpoint it leads from.
    std::vector<Xal::Vector> way;
    int wayFrom = -1;
    size_t wayAt = 0;

    // The flying arrow about to reach the balloon, if any.
    std::optional<SClickTarget> ArrowToKnock(const aerostat::CSceneAerostat& game);

    // A chosen click presses on the third frame after.
    static constexpr float kFramesToPress = 3.0f;
    // Arrows are knocked this long before they would reach the balloon.
    static constexpr float kKnockMargin = 0.5f;

    bool skip;
    int solved = 0;
    int skipped = 0;
    int differencesFound = 0;
    int checkpointsPassed = 0;
    // The game counted last; watched, because a new window may reuse the address.
    std::shared_ptr<const bool> counted;
};

} // namespace autoplay
