#pragma once

#include "Engine/scene/WindowObject.h"
#include "Game/minigames/frame/BreadthFirst.h"

#include <functional>
#include <string>

namespace pugi {
class xml_node;
}

namespace Xal {
class CButtonObject;
class CCallbackLUAAction;
class CSliderObject;
} // namespace Xal

namespace velkar {

// The frame every minigame shares: a help button, a skip button that becomes available
// once the player has waited kSkipWait seconds behind a filling bar, and the script's
// callback when the window closes. While it is open it keeps all input and updates to
// itself, so nothing of the level beneath reacts.
class CMinigameBase : public Xal::CWindowObject {
public:
    static constexpr float kSkipWait = 30.0f;
    static constexpr const char* kProgressBarScreen = "xml/screens/velkar/progress_bar.xml";

    explicit CMinigameBase(std::string name = "BaseMinigame");
    // Running tweens of our own pieces point at them: they go with the window.
    ~CMinigameBase() override;

    virtual void ShowHelp();

    int OnMouseMove() override;
    int OnMouseDown(int button) override;
    int OnMouseUp(int button) override;
    int OnKeyDown(int key) override;
    int Update() override;
    int Draw() override;
    void OnShowStart() override;
    void OnHideStart() override;

    // Script callback; replaces the one given at creation.
    virtual void SetCallback(Xal::CCallbackLUAAction* callback);
    void SetOnClose(std::function<void()> onClose) { callback = std::move(onClose); }
    // Stops our own tweens and closes the window; the callback runs once however often
    // this is asked for.
    void SkipMinigame();
    // Shows the skip button now (a board that cannot be solved must not trap the player).
    void OfferSkip();

    const std::string& GetHelpKey() const { return helpKey; }
    float GetSkipTime() const { return float(skipTime); }
    bool IsClosing() const { return closing; }
    Xal::CButtonObject* GetSkipButton() const { return skipButton; }

protected:
    // The frame's controls, laid over the puzzle's content: puzzles call it last in their
    // BuildWindow.
    void BuildFrame();
    // The puzzle cannot start (its board is missing or broken): the window closes on its
    // first update, once the script has given its callback.
    void RefuseToStart() { refused = true; }
    // Reads a board file through the resource manager with read; when there is no file or
    // read refuses it, says so and refuses to start. True when the board can be played.
    bool LoadBoard(const std::string& file, const std::function<bool(const pugi::xml_node& root)>& read);
    // A board its solver cannot finish must not trap the player: skipping is offered at once.
    void RequireSolvable(ESolveOutcome outcome, const std::string& file);
    void RunCallback();
    // The board was solved, not skipped: the puzzle's trophy advances once, when it closes.
    void CountSolved();

    std::string helpKey;
    // The trophy a solved board earns ("trophy_22" the swap puzzle...), none when empty.
    std::string solvedTrophy;

private:
    std::function<void()> callback;
    Xal::CButtonObject* skipButton = nullptr;
    Xal::CButtonObject* helpButton = nullptr;
    Xal::CSliderObject* progressBar = nullptr;
    double skipTime = 0.0; // summed in double: 1875 frames of 16 ms make 30 s
    bool skipOffered = false;
    bool closing = false;
    bool refused = false;
    bool solved = false; // until its trophy is counted
};

} // namespace velkar
