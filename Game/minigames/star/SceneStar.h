#pragma once

#include "Game/minigames/frame/MinigameBase.h"
#include "Game/minigames/star/StarBoard.h"

#include <map>
#include <optional>
#include <vector>

namespace Xal {
class CClip;
class CGraphicsObject;
} // namespace Xal

namespace star {

class CCrystal;

// Crystals on a board send out rays; each click turns a crystal one step and its rays
// with it. Light passes from the glowing crystals along their rays; the puzzle is solved
// when every crystal glows.
class CSceneStar : public velkar::CMinigameBase {
public:
    static constexpr const char* kFolder = "xml/minigames/star/";
    static constexpr float kTurnDegrees = 45.0f;
    static constexpr float kFadeSeconds = 0.25f;
    // A new light waits for the turn to end.
    static constexpr float kLightDelay = 0.5f;
    static constexpr float kCloseAfterLighting = 2.5f;

    explicit CSceneStar(int board = 1);

    void BuildWindow() override;
    // Turns a crystal one step, unless a turn is running or the puzzle is solved.
    void Press(int crystal);

    const CStarBoard& Board() const { return board; }
    const SStarState& State() const { return state; }
    const std::vector<bool>& LitCrystals() const { return lit; }
    bool IsBusy() const { return busy; }
    bool IsPlayable() const { return playable; }
    CCrystal* Crystal(int index) const;
    Xal::CGraphicsObject* Ray(int crystal, size_t ray) const;
    // The first click of a shortest solution from here; none when there is none.
    std::optional<int> NextMove() const;

private:
    void Rotate(int crystal);
    void ShowLit(int crystal, bool on);
    void Fade(Xal::CBaseObject* object, float alpha, float delay);
    void CheckWin();
    void Win();
    void StartLighting();

    int boardNumber;
    CStarBoard board;
    SStarState state;
    std::vector<bool> lit;
    std::vector<CCrystal*> crystals;
    std::vector<std::vector<Xal::CGraphicsObject*>> rays; // per crystal, the rays with steps
    std::map<Xal::CBaseObject*, int> fades;               // running fade of each picture
    Xal::CBaseObject* raysContainer = nullptr;
    Xal::CClip* lightingClip = nullptr;
    bool busy = false;
    bool playable = false;
};

} // namespace star
