/*
 * Runs the title screen: the opening fade, the report of damaged profiles, the menu buttons and
 * the way to the map. Timed sequences go through RunQueue, which plays a fade and then calls
 * ReportDamaged or Play. The buttons open windows over the scene, and their confirmations return
 * to DispatchEvent. Windows reach the scene through Current(), which reads g_title.
 */
#include "Game/menu/SceneTitle.h"

#include "Engine/actions/ActionQueue.h"
#include "Engine/actions/AlphaActions.h"
#include "Engine/actions/CallbackActions.h"
#include "Engine/core/Engine.h"
#include "Engine/core/Log.h"
#include "Engine/text/LabelObject.h"
#include "Game/menu/ConfirmWindow.h"
#include "Game/menu/ModeSelectorWindow.h"
#include "Game/menu/OptionsWindow.h"
#include "Game/menu/PlayersWindow.h"
#include "Game/menu/ProfileAccess.h"
#include "Game/menu/SceneFlow.h"
#include "Game/menu/TrophyListWindow.h"

namespace velkar {

namespace {

CSceneTitle* g_title = nullptr;

CSceneTitle::ComicsStarter& Comics()
{
    // The default calls done at once, so Play goes straight on to the map. As a local static it is
    // built on first use, whatever the order in which other globals are set up.
    static CSceneTitle::ComicsStarter starter = [](CSceneTitle&, std::function<void()> done) { done(); };
    return starter;
}

} // namespace

void CSceneTitle::SetComicsStarter(ComicsStarter starter)
{
    // An empty function is ignored, so Play can call the starter without a check.
    if (starter) Comics() = std::move(starter);
}

CSceneTitle::CSceneTitle(std::string name) : CBaseScene(std::move(name)) { g_title = this; }

CSceneTitle::~CSceneTitle()
{
    // Another title scene may have registered itself since; its pointer must survive the end of
    // this one.
    if (g_title == this) g_title = nullptr;
}

CSceneTitle* CSceneTitle::Current() { return g_title; }

void CSceneTitle::RefreshName()
{
    if (auto* label = game::FindChild<Xal::CLabelObject>(this, "label_name")) label->SetText(game::Profiles().Name(game::Profiles().CurrentSlot()));
}

void CSceneTitle::RunQueue(std::vector<std::unique_ptr<Xal::CBaseAction>> actions)
{
    auto queue = std::make_unique<Xal::CActionQueue>("title_queue");
    for (auto& action : actions) {
        // The queue gets a plain pointer while steps takes ownership, so steps has to keep the
        // action alive as long as the queue may run it. Moving the unique_ptr does not move the
        // action itself.
        queue->AddAction(action.get());
        steps.push_back(std::move(action));
    }
    AddChild(std::move(queue));
}

void CSceneTitle::OnShow()
{
    // Set again because a title scene constructed later would have taken the pointer.
    g_title = this;
    LoadFromFile(kScreen);
    RefreshName();
    game::PlayMusic("title");
    Xal::CBaseObject* overlay = GetChild("overlay", true);
    if (!overlay) {
        Xal::Info("Title screen %s has no overlay", kScreen);
        // With no fade to wait for, the check for damaged profiles runs at once.
        ReportDamaged();
        return;
    }
    overlay->SetColor(Xal::Color(255, 255, 255, 255), true);
    overlay->SetVisible(true);
    std::vector<std::unique_ptr<Xal::CBaseAction>> intro;
    intro.push_back(std::make_unique<Xal::CHideAction>(overlay, kIntroSeconds, kIntroSeconds));
    intro.push_back(std::make_unique<Xal::CCallbackAction>(this, &CSceneTitle::ReportDamaged));
    RunQueue(std::move(intro));
}

void CSceneTitle::ReportDamaged()
{
    if (Xal::CBaseObject* overlay = GetChild("overlay", true)) overlay->SetVisible(false);
    game::IProfileAccess& profiles = game::Profiles();
    bool reported = false;
    for (int slot = 0; slot < profiles.Count(); ++slot) {
        if (!profiles.IsCorrupted(slot)) continue;
        // The text is built before ResetDamaged, which changes the name to "Player"; afterwards
        // the message could no longer say whose profile was damaged.
        const std::u16string text = game::FillTemplate(game::Text("common_corrupted_description"), profiles.Name(slot));
        if (auto* window = game::OpenWindow<game::CConfirmWindow>(this, "Confirm"))
            window->SetTexts(game::CConfirmWindow::Message, game::Text("common_corrupted_title"), text);
        profiles.ResetDamaged(slot);
        reported = true;
    }
    // The current profile may be among those just reset, so its label is read again.
    RefreshName();
    // One save after the loop covers all the resets, and none happens if no profile was damaged.
    if (reported) profiles.SaveAll();
}

void CSceneTitle::DispatchEvent(Xal::Event event, Xal::CBaseObject* sender)
{
    if (!sender) return;
    const std::string& id = sender->GetId();
    if (event.type == Xal::Event::WindowConfirmed) {
        // The id is the name given to OpenConfirm for the exit button; the two must match.
        if (id == "ConfirmExit" && Xal::HasEngine()) Xal::GetEngine().RequestQuit();
        return;
    }
    if (event.type != Xal::Event::MouseUp || sender->IsDisabled()) return;
    if (id == "play_button") {
        if (game::Profiles().IsFirstStart()) game::OpenWindow<game::CModeSelectorWindow>(this, "ModeSelector");
        else SetDisabled(true);
        Xal::CBaseObject* overlay = GetChild("overlay", true);
        // Without an overlay there is nothing to fade, so the game starts directly.
        if (!overlay) {
            Play();
            return;
        }
        std::vector<std::unique_ptr<Xal::CBaseAction>> fade;
        fade.push_back(std::make_unique<Xal::CShowAction>(overlay, kPlayFadeSeconds, kPlayFadeSeconds));
        fade.push_back(std::make_unique<Xal::CCallbackAction>(this, &CSceneTitle::Play));
        RunQueue(std::move(fade));
    } else if (id == "exit_button") {
        game::OpenConfirm(this, "ConfirmExit", game::CConfirmWindow::Question, "confirm_exit_title", "confirm_exit_description");
    } else if (id == "options_button") {
        game::OpenWindow<game::COptionsWindow>(this, "Options");
    } else if (id == "mode_button") {
        game::OpenWindow<game::CModeSelectorWindow>(this, "ModeSelector");
    } else if (id == "players_button") {
        game::OpenWindow<game::CPlayersWindow>(this, "Players");
    } else if (id == "trophies_button") {
        game::OpenWindow<game::CTrophyListWindow>(this, "Trophies");
    }
}

void CSceneTitle::Play()
{
    game::IProfileAccess& profiles = game::Profiles();
    if (!profiles.IsFirstStart()) {
        game::SwitchScene(game::kSceneTitle, game::kSceneMap);
        return;
    }
    // Cleared before the comics start, so the next press of play goes directly to the map.
    profiles.SetFirstStart(false);
    SetDisabled(false);
    // The callback captures nothing from this scene, so the starter may keep it and call it when
    // the comics end.
    Comics()(*this, [] { game::SwitchScene(game::kSceneTitle, game::kSceneMap); });
}

} // namespace velkar
