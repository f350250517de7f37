/*
 * Gives the profile manager a callback that reports a failed save in a message window over the
 * top-most scene, or in the log when no scene is open.
 */
#include "Game/menu/SaveFailureNotice.h"

#include "Engine/core/Engine.h"
#include "Engine/core/Log.h"
#include "Engine/core/PlayerManager.h"
#include "Engine/core/Utf.h"
#include "Game/menu/ConfirmWindow.h"

namespace game {

namespace {
constexpr const char* kWindowName = "Save Failed Window";
}

void InstallSaveFailureNotice(Xal::CPlayerManager& players)
{
    players.SetSaveFailureNotice([](const std::string& why) {
        // Scenes and localized texts both come from the engine, so without one nothing can be
        // shown.
        if (!Xal::HasEngine()) return;
        Xal::CEngine& engine = Xal::GetEngine();
        Xal::CBaseScene* scene = engine.scenes.TopMostScene();
        if (!scene) {
            Xal::Info("Progress could not be saved (%s); no scene is open to say so", why.c_str());
            return;
        }
        CConfirmWindow* window = OpenConfirm(scene, kWindowName, CConfirmWindow::Message, "save_failed_title", "save_failed_text");
        // With no reason to add, the window keeps the general text it was opened with; otherwise
        // the reason follows on a new line.
        if (!window || why.empty()) return;
        std::u16string text = engine.localization.GetText("save_failed_text");
        // Two appends: GCC 12 warns wrongly (-Wrestrict) about u"\n" + a temporary in Release.
        text += u'\n';
        text += Xal::Utf8ToUtf16(why);
        window->SetTexts(CConfirmWindow::Message, engine.localization.GetText("save_failed_title"), text);
    });
}

} // namespace game
