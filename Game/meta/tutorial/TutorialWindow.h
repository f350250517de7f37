#pragma once

#include "Engine/scene/ObjectRef.h"
#include "Engine/scene/WindowObject.h"
#include "Game/level/common/TutorialHints.h"

#include <map>
#include <string>

namespace Xal {
class CActionQueue;
}

namespace velkar {

class CSceneVelkar;

// "g_Tutorial": numbered hint steps from one screen file. A step shows a text, maybe a
// bouncing arrow at the thing it is about, maybe a click area through which the player
// touches the game (that click also moves on to the next step), and links to its next
// step. While a step shows, the rest of the screen takes no clicks (but the menu button)
// and the level holds; every step can be closed, which skips the tutorial for the level.
class CTutorialWindow : public Xal::CWindowObject, public ITutorialHints {
public:
    static constexpr const char* kScreen = "xml/screens/velkar/window_tutorial.xml";
    static constexpr float kArrowScale = 0.85f;
    static constexpr float kArrowReach = 30.0f;
    static constexpr float kArrowSeconds = 0.4f;
    // A step asked for before the start waits this long after it.
    static constexpr float kFirstStepDelay = 0.5f;

    // scene may be null (the step rules of level 2 and the menu button are then left out).
    explicit CTutorialWindow(CSceneVelkar* scene = nullptr);
    ~CTutorialWindow() override;

    void BuildWindow() override;
    // Hides the loaded step containers and reports the ones that cannot work.
    void ReadSteps();
    void DispatchEvent(Xal::Event event, Xal::CBaseObject* sender) override;
    int OnMouseMove() override;
    int OnMouseDown(int button) override;
    int OnMouseUp(int button) override;
    int Update() override;
    void OnHideStart() override;
    void OnHidden() override;
    void OnDisabledChanged() override;

    // Script "ShowTutorial" (and the level's own hints).
    void ShowTutorial(int step) override { ShowStep(step); }
    bool WasShown(int step) const override { return shownSteps.count(step) != 0; }
    bool HoldsLevel() const override;

    virtual int GetStep() const { return currentStep; }
    virtual void SetStep(int step) { currentStep = step; }
    void ShowStep(int step);
    bool IsSkipped() const { return skipped; }
    // A step asked for before the start that has not shown yet.
    bool HasWaitingStep() const { return waitingStep != 0; }
    Xal::CBaseObject* StepContainer() const { return stepContainer; }
    // The step a finished step leads to, 0 for none.
    int NextStepNumber() const;
    // Whether the point lies in the current step's click area.
    bool InClickArea(const Xal::Vector& point);

private:
    void StartArrowBounce();
    // An area off the screen cannot be clicked: any click moves on then.
    void CheckClickArea();
    void ShowWaitingStep();
    void StopArrow();
    // The current step is done: on to its next step, or away.
    void Advance();
    void CheckStep(Xal::CBaseObject& step, int number);
    bool OverMenu(const Xal::Vector& point) const;
    bool Claimed(int baseResult) const;
    // A step shows and takes input.
    bool Active() const;
    void OnCraftHint();
    void EnableCraft() const;

    CSceneVelkar* scene = nullptr;
    int currentStep = 0;
    int waitingStep = 0; // asked for before the level started
    bool started = false;
    bool showing = false;
    Xal::CObjectRef<Xal::CBaseObject> stepContainer;
    Xal::CObjectRef<Xal::CBaseObject> arrow;
    Xal::CObjectRef<Xal::CBaseObject> skipClickArea;
    Xal::CObjectRef<Xal::CBaseObject> clickToContinue;
    Xal::CObjectRef<Xal::CBaseObject> nextStep;
    bool skipped = false;
    bool anyClickAdvances = false; // a step that could not be finished otherwise
    bool areaChecked = false;
    Xal::CObjectRef<Xal::CActionQueue> arrowQueue;
    Xal::CObjectRef<Xal::CActionQueue> delayQueue;
    Xal::Vector arrowHome;
    int craftClicks = 0;
    std::map<int, bool> shownSteps;
};

} // namespace velkar
