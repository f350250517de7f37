#pragma once

// Script classes of level parts that are not built yet (
// dialogs, the tutorial). Each accepts its script calls and reports them on the
// log, so level scripts run unchanged; the parts derive from these classes and install
// their own objects under the same globals.

#include "Engine/core/Types.h"
#include "Engine/scene/BaseObject.h"
#include "Engine/scene/WindowObject.h"
#include "Game/level/common/TutorialHints.h"

#include <functional>
#include <set>
#include <string>

namespace Xal {
class CCallbackLUAAction;
}

namespace velkar {

class ILevelEconomy;

// "g_Tutorial": the tutorial window.
class CTutorialWindow : public Xal::CBaseObject, public ITutorialHints {
public:
    CTutorialWindow() : CBaseObject("TutorialWindow") {}
    void ShowTutorial(int hint) override;
    bool WasShown(int hint) const override { return shownSteps.count(hint) != 0; }

protected:
    std::set<int> shownSteps;
};

// Starts a script's callback action later, if the action still lives then.
std::function<void()> LaterCallback(Xal::CCallbackLUAAction* action);

// "g_GameDialog".
class CGameDialog : public Xal::CBaseObject {
public:
    CGameDialog() : CBaseObject("GameDialog") {}
    virtual void AddPhrase(const std::string& key, bool left, float duration);
    virtual void ClearDialog();
    virtual void RunDialog(float delay);
    virtual void SetBackground(const std::string& texture);
    virtual void SetLeftPerson(const std::string& texture, Xal::Vector offset);
    virtual void SetImagePos(float x, float y);
    virtual void SetRightPerson(const std::string& texture, Xal::Vector offset);
};

} // namespace velkar
