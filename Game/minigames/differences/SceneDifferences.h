#pragma once

#include "Game/minigames/differences/DifferencesBoard.h"
#include "Game/minigames/frame/MinigameBase.h"

#include <vector>

namespace Xal {
class CEmmiter;
}

namespace differences {

class CLabel;
class COtherness;

// A village scene and its mirror side by side; each difference is found by a press on it
// or on its mirrored place. The window closes two seconds after the last is found.
class CSceneDifferences : public velkar::CMinigameBase {
public:
    static constexpr const char* kFolder = "xml/minigames/differences/";
    static constexpr const char* kEmitterFile = "xml/minigames/differences/emmiter_config.xml";
    static constexpr float kCloseAfterLast = 2.0f;
    static constexpr int kMinPool = 100;

    explicit CSceneDifferences(int board = 1);

    void BuildWindow() override;
    int OnMouseDown(int button) override;
    // A press at m in window coordinates; true when it found something.
    bool Press(const Xal::Vector& m);

    const CDifferencesBoard& Board() const { return board; }
    const std::vector<COtherness*>& Differences() const { return others; }
    const std::vector<CLabel*>& Marks() const { return marks; }
    int FoundCount() const { return foundCount; }
    bool AllFound() const { return !others.empty() && size_t(foundCount) == others.size(); }

    // The pool of the flare of a w x h picture, and its births a frame.
    static int PoolSize(float w, float h, int multiplier);

private:
    Xal::CEmmiter* MakeEffect(const COtherness& difference);
    void Found(COtherness& difference);
    void Flash(CLabel& mark);

    int boardNumber;
    CDifferencesBoard board;
    std::vector<COtherness*> others;
    std::vector<CLabel*> marks;
    int foundCount = 0;
};

} // namespace differences
