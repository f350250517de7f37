#pragma once

#include "Game/minigames/frame/MinigameBase.h"
#include "Game/minigames/swap/SwapBoard.h"

#include <optional>
#include <vector>

namespace Xal {
class CClip;
class CGraphicsObject;
} // namespace Xal

namespace swap {

class CChip;

// Three knights and three enemies change sides over a board of places joined by paths;
// a piece may not step beside a piece of the other side.
class CSceneSwap : public velkar::CMinigameBase {
public:
    static constexpr const char* kFolder = "xml/minigames/swap/";
    static constexpr float kMoveSeconds = 0.5f;
    static constexpr float kReturnSeconds = 0.3f;
    static constexpr float kFlashSeconds = 0.15f;
    static constexpr float kCloseAfterWin = 2.5f;

    explicit CSceneSwap(int board = 1);

    void BuildWindow() override;
    void DispatchEvent(Xal::Event event, Xal::CBaseObject* sender) override;
    int OnKeyUp(int key) override;

    // A press on place p, as a click on its light gives it.
    void Press(int p);

    const CSwapBoard& Board() const { return board; }
    const SSwapState& State() const { return state; }
    int Selected() const { return selected; }
    bool IsBusy() const { return busy; }
    bool IsWon() const { return won; }
    bool IsPlayable() const { return playable; }
    // The picture that takes the clicks of place p.
    Xal::CGraphicsObject* SelectLight(int p) const;
    Xal::CGraphicsObject* MoveLight(int p) const;
    // The first move of a shortest solution from here; none when there is none.
    std::optional<SSwapMove> NextMove() const;

private:
    void AddPaths();
    void SelectPlace(int p);
    void DeselectPlace(int p);
    void Step(int from, int to);
    void Bounce(CChip& chip, int to);
    void AfterMove();

    int boardNumber;
    CSwapBoard board;
    SSwapState state;
    std::vector<CChip*> chipOn; // per place, none when free
    std::vector<Xal::CGraphicsObject*> selectLights;
    std::vector<Xal::CGraphicsObject*> moveLights;
    Xal::CClip* finalEffect = nullptr;
    Xal::CBaseObject* grooves = nullptr;
    int selected = -1;
    bool busy = false;
    bool won = false;
    bool playable = false;
};

} // namespace swap
