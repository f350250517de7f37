/*
 * Gives the puzzles their shared window: controls, board loading, the wait before skipping, and
 * closing. Update drives it, adding up frame time until OfferSkip swaps the bar for the button,
 * and closing a window whose board was refused. The skip button, a refused board and a puzzle's
 * own success all go through SkipMinigame, which hides the window; OnHideStart then restores the
 * music and runs the callback. The flags for offering, closing and solving make each of these
 * steps happen once.
 */
#include "Game/minigames/frame/MinigameBase.h"

#include "Engine/actions/AlphaActions.h"
#include "Engine/core/Engine.h"
#include "Engine/core/Log.h"
#include "Engine/files/ResourceManager.h"
#include "Engine/scene/ButtonObject.h"
#include "Engine/scene/SliderObject.h"
#include "Engine/text/LabelObject.h"
#include "Game/level/common/LevelParts.h"
#include "Game/level/common/Sequence.h"
#include "Game/level/scene/SceneVelkar.h"
#include "Game/level/script/ScriptClasses.h"
#include "Game/menu/ConfirmWindow.h"
#include "Game/menu/SceneFlow.h"

#include <utility>
#include <pugixml.hpp>

namespace velkar {

namespace {

constexpr const char* kLabelFont = "title_font";
constexpr const char* kBarLabelFont = "minion_bold_20";
// Frames add up in steps that are not exact in binary: a wait of 30 s of 16 ms frames
// must end on frame 1875, not one later.
constexpr double kTimeTolerance = 1e-4;
// Labels shrink to stay on their buttons in every language.
constexpr float kSkipLabelWidth = 260.0f;
constexpr float kHelpLabelWidth = 250.0f;
constexpr float kBarLabelWidth = 170.0f;

Xal::CLabelObject* AddLabel(Xal::CBaseObject& parent, const char* key, float scale, float width, const char* font = kLabelFont)
{
    auto* label = new Xal::CLabelObject("skipLabel");
    label->SetFont(font, game::Text(key));
    // Longer languages shrink to stay on their button.
    const float measured = label->Measure();
    // The width is measured before the scale is set, so a skip caption 520 wide gets 0.8 * 260 /
    // 520 = 0.4, while one of 200 keeps 0.8.
    if (measured > width) scale *= width / measured;
    label->SetScaleF(scale, scale, 1.0f);
    parent.AddChild(label);
    return label;
}

Xal::CButtonObject* AddButton(Xal::CBaseObject& parent, const char* name, const char* pictures, float scale)
{
    auto* button = new Xal::CButtonObject(name);
    button->LoadStateImagesFromFolder(pictures);
    button->SetScaleF(scale, scale, 1.0f);
    parent.AddChild(button);
    return button;
}

} // namespace

CMinigameBase::CMinigameBase(std::string name) : CWindowObject(std::move(name))
{
    SetModal(true);
    // Hiding the window also ends its life, which is why SkipMinigame only calls Hide.
    SetDestroyOnHide(true);
    SetSizeF(1024.0f, 768.0f, 0.0f);
}

CMinigameBase::~CMinigameBase()
{
    if (Xal::HasEngine()) Xal::GetEngine().tweens.CancelBelow(*this);
}

void CMinigameBase::BuildFrame()
{
    skipButton = AddButton(*this, "skip", "images/hud/buttons/big/", 0.75f);
    skipButton->SetHotSpot(Xal::HS_MD);
    skipButton->SetPositionF(0.0f, 360.0f, 0.0f);
    skipButton->SetVisible(false);
    // Disabled as well as hidden, so it cannot be clicked before OfferSkip lifts both.
    skipButton->SetDisabled(true);
    skipButton->SetClickHandler(this, [](void* self, Xal::CButtonObject*) { static_cast<CMinigameBase*>(self)->SkipMinigame(); });
    AddLabel(*skipButton, "common_skip", 0.8f, kSkipLabelWidth)->SetPositionF(0.0f, 3.0f, 0.0f);

    helpButton = AddButton(*this, "help", "images/hud/buttons/main/", 0.7f);
    helpButton->SetHotSpot(Xal::HS_UR);
    helpButton->SetAnchor(Xal::HS_UR);
    helpButton->SetPositionF(-10.0f, 10.0f, 0.0f);
    // ShowHelp is virtual, so a puzzle that overrides it is reached through this same handler.
    helpButton->SetClickHandler(this, [](void* self, Xal::CButtonObject*) { static_cast<CMinigameBase*>(self)->ShowHelp(); });
    AddLabel(*helpButton, "help_title", 0.75f, kHelpLabelWidth)->SetPositionF(0.0f, 3.0f, 0.0f);

    progressBar = new Xal::CSliderObject("ProgressBar");
    progressBar->LoadFromFile(kProgressBarScreen);
    progressBar->SetId("ProgressBar");
    progressBar->SetScaleF(0.77f, 0.77f, 1.0f);
    progressBar->SetAnchor(Xal::HS_MU);
    progressBar->SetPositionF(0.0f, 727.0f, 0.0f);
    AddChild(progressBar);
    // A faint plain caption on the filling bar: the title face's dark outline smudged at this size.
    Xal::CLabelObject* barLabel = AddLabel(*progressBar, "common_skip", 0.9f, kBarLabelWidth, kBarLabelFont);
    barLabel->SetColor(Xal::Color(170, 255, 255, 240));
    progressBar->SetValue(0.0f);
}

// The document lives only inside the inner block, so read must copy what it needs and keep no
// nodes. A refusal merely sets a flag here; the window closes in a later Update, which lets the
// caller finish building first.
bool CMinigameBase::LoadBoard(const std::string& file, const std::function<bool(const pugi::xml_node& root)>& read)
{
    bool playable = false;
    {
        Xal::CXmlDocumentHandle document(file);
        if (!document.Document()) Xal::Info("Minigame %s: no board %s", GetId().c_str(), file.c_str());
        else playable = read(document.Document()->document_element());
    }
    if (!playable) {
        Xal::Info("Minigame %s: board %s cannot be played; the minigame closes", GetId().c_str(), file.c_str());
        RefuseToStart();
    }
    return playable;
}

// A board that is too large may still have a solution, so it stays playable and only gains the
// early skip. Call this after BuildFrame, because OfferSkip needs the controls.
void CMinigameBase::RequireSolvable(ESolveOutcome outcome, const std::string& file)
{
    if (outcome == ESolveOutcome::Solved) return;
    Xal::Info("Minigame %s: board %s %s; skipping is offered at once", GetId().c_str(), file.c_str(),
              outcome == ESolveOutcome::TooLarge ? "is too large to be proven solvable" : "cannot be solved");
    OfferSkip();
}

void CMinigameBase::SetCallback(Xal::CCallbackLUAAction* action) { callback = LaterCallback(action); }

void CMinigameBase::CountSolved() { solved = true; }

void CMinigameBase::RunCallback()
{
    // The trophy is announced over the level once the board has closed, not over the board.
    if (std::exchange(solved, false) && !solvedTrophy.empty() && LevelParts().profile)
        LevelParts().profile->ProgressTrophy(solvedTrophy, 1);
    // Moved to a local and cleared before the call: a repeated or nested run finds nothing left to
    // do, and the function outlives the window if the callback destroys it.
    const std::function<void()> action = std::move(callback);
    callback = nullptr;
    if (action) action();
}

// The minigames have their own tune; the level's comes back when the board closes.
void CMinigameBase::OnShowStart() { game::PlayMusic("music_minigame"); }

void CMinigameBase::OnHideStart()
{
    if (CSceneVelkar* level = CSceneVelkar::Current()) level->StartLevelMusic();
    else if (Xal::HasEngine()) Xal::GetEngine().sound.Stop("music_minigame");
    RunCallback();
}

void CMinigameBase::ShowHelp()
{
    game::OpenConfirm(this, "skip", game::CConfirmWindow::Message, "help_title", helpKey);
}

// Works once. Before BuildFrame there are no controls to swap, yet the offer already counts as
// made, so a later call would return without showing the button.
void CMinigameBase::OfferSkip()
{
    if (skipOffered) return;
    skipOffered = true;
    // Fills the bar at once when the offer comes early; Update adds no more time after this, so it
    // stays at 30 / 30 = 1.
    skipTime = kSkipWait;
    if (!skipButton || !progressBar) return;
    skipButton->SetDisabled(false);
    auto* swap = new CSequence("ShowSkip");
    // Queued in one sequence so that the bar is gone before the button appears in its place.
    swap->Then<Xal::CHideAction>(progressBar, 0.4f, 0.1f).Then<Xal::CShowAction>(skipButton, 0.4f, 0.1f);
    AddChild(swap);
}

void CMinigameBase::SkipMinigame()
{
    // A second click, or a refused board seen again by Update, stops here instead of hiding twice.
    if (closing) return;
    closing = true;
    // Only our own pieces' tweens: the level beneath keeps its animations.
    if (Xal::HasEngine()) Xal::GetEngine().tweens.CancelBelow(*this);
    Hide();
}

int CMinigameBase::Update()
{
    CWindowObject::Update();
    // Refusal is acted on here and not in LoadBoard, since by now SetCallback or SetOnClose has
    // had its chance to run.
    if (refused && !closing) SkipMinigame();
    if (!skipOffered && Xal::HasEngine()) {
        skipTime += Xal::GetEngine().frameDelta;
        if (skipTime + kTimeTolerance >= kSkipWait) OfferSkip();
    }
    // After 15 s the bar stands at 0.5.
    if (progressBar) progressBar->SetValue(float(skipTime / kSkipWait));
    return Xal::InputResult::Handled;
}

int CMinigameBase::OnMouseMove()
{
    // The base class handles the event first so that the window's own controls can react; its
    // result is dropped on purpose. The other input handlers follow the same pattern.
    CWindowObject::OnMouseMove();
    return Xal::InputResult::Handled;
}

int CMinigameBase::OnMouseDown(int button)
{
    CWindowObject::OnMouseDown(button);
    return Xal::InputResult::Handled;
}

int CMinigameBase::OnMouseUp(int button)
{
    CWindowObject::OnMouseUp(button);
    return Xal::InputResult::Handled;
}

int CMinigameBase::OnKeyDown(int key)
{
    CWindowObject::OnKeyDown(key);
    return Xal::InputResult::Handled;
}

int CMinigameBase::Draw()
{
    const int result = CWindowObject::Draw();
    // Unlike input and updates, drawing does not claim Handled by itself: lower results become 0
    // and the rest pass through.
    return result < Xal::InputResult::Handled ? 0 : result;
}

} // namespace velkar
