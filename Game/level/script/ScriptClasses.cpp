#include "Game/level/script/ScriptClasses.h"

#include "Engine/actions/CallbackActions.h"
#include "Engine/core/Log.h"
#include "Game/level/objects/LevelEconomy.h"

namespace velkar {

void CTutorialWindow::ShowTutorial(int hint)
{
    shownSteps.insert(hint);
    Xal::Info("Tutorial: hint %d asked for; no tutorial window yet", hint);
}

std::function<void()> LaterCallback(Xal::CCallbackLUAAction* action)
{
    if (!action) return {};
    return [action, alive = action->LifeSignal().Watch()] {
        if (*alive) action->Start();
    };
}

void CGameDialog::AddPhrase(const std::string& key, bool left, float duration)
{
    Xal::Info("Dialog: phrase \"%s\" (%s, %.1f s) accepted; no dialog window yet", key.c_str(), left ? "left" : "right",
              double(duration));
}

void CGameDialog::ClearDialog() { Xal::Info("Dialog: cleared"); }

void CGameDialog::RunDialog(float delay) { Xal::Info("Dialog: run after %.1f s; no dialog window yet", double(delay)); }

void CGameDialog::SetBackground(const std::string& texture) { Xal::Info("Dialog: background %s", texture.c_str()); }

void CGameDialog::SetLeftPerson(const std::string& texture, Xal::Vector)
{
    Xal::Info("Dialog: left person %s", texture.c_str());
}

void CGameDialog::SetImagePos(float x, float y) { Xal::Info("Dialog: image at %.0f, %.0f", double(x), double(y)); }

void CGameDialog::SetRightPerson(const std::string& texture, Xal::Vector)
{
    Xal::Info("Dialog: right person %s", texture.c_str());
}

} // namespace velkar
