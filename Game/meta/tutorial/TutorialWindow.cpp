/*
 * Leads the player through numbered steps, each a child container of one window, showing one at a
 * time. ShowStep holds a request back until the window is first enabled, then shows the container
 * and reads from its optional children which clicks move on. The mouse methods pass such clicks to
 * Advance, which follows the container's link to the next step or hides the window. On the
 * crafting level, watches on wood and flax and the craft buttons also bring up steps. Once the
 * player confirms skipping, ShowStep does nothing more.
 */
#include "Game/meta/tutorial/TutorialWindow.h"

#include "Engine/actions/CallbackActions.h"
#include "Engine/actions/MoveActions.h"
#include "Engine/actions/ServiceActions.h"
#include "Engine/core/Engine.h"
#include "Engine/core/Log.h"
#include "Game/level/common/Sequence.h"
#include "Game/level/objects/LevelEconomy.h"
#include "Game/level/orders/GameInventory.h"
#include "Game/level/orders/GameResourcesManager.h"
#include "Game/level/scene/SceneVelkar.h"
#include "Game/menu/ConfirmWindow.h"

#include <charconv>
#include <cmath>
#include <numbers>
#include <utility>

namespace velkar {

namespace {

constexpr const char* kSkipWindow = "Skip";
constexpr int kCraftLevel = 2;
constexpr int kCraftStep = 5;
constexpr const char* kFlax = "game_resource_flax";
constexpr int kFlaxNeeded = 6;
constexpr int kWoodKind = 1;
constexpr int kWoodNeeded = 2;
constexpr float kScreenHalfWidth = 683.0f;
constexpr float kScreenHalfHeight = 384.0f;

// The number after the first five characters of the name ("next_4" → 4); 0 if none.
int LinkedNumber(const std::string& name)
{
    if (name.size() <= 5) return 0;
    int value = 0;
    const char* first = name.data() + 5;
    const char* last = name.data() + name.size();
    const auto [end, error] = std::from_chars(first, last, value);
    // The digits must run to the end of the name: "next_12" gives 12, while "next_4b", "next_-2"
    // and "next_0" all give 0.
    return error == std::errc() && end == last && value > 0 ? value : 0;
}

// The link is not the "next_step" object's own name but that of its first child. 0 stands for no
// link.
int StepLink(const Xal::CBaseObject* next)
{
    return next && next->ChildCount() > 0 ? LinkedNumber(next->ChildAt(0)->GetId()) : 0;
}

// Whether any corner of the object's box lies on the screen.
bool OnScreen(Xal::CBaseObject& area)
{
    const Xal::Vector size = area.GetSize();
    if (size.x <= 0.0f || size.y <= 0.0f) return false;
    // The corners are carried into screen coordinates, whose origin is the centre: an x of 683 is
    // still on the screen, 684 is not.
    const Xal::Matrix2D m = Xal::DrawingMatrix(area.GetWorldTransform());
    for (const Xal::Vector corner : {Xal::Vector(0, 0, 0), Xal::Vector(size.x, 0, 0), Xal::Vector(size.x, size.y, 0),
                                     Xal::Vector(0, size.y, 0)}) {
        const Xal::Vector p = m.Apply(corner);
        if (std::abs(p.x) <= kScreenHalfWidth && std::abs(p.y) <= kScreenHalfHeight) return true;
    }
    return false;
}

Xal::Vector Mouse() { return Xal::HasEngine() ? Xal::GetEngine().input.mouse : Xal::Vector(); }

} // namespace

CTutorialWindow::CTutorialWindow(CSceneVelkar* scene) : CWindowObject("TutorialWindow"), scene(scene)
{
    SetVisible(false); // also when the screen file is missing
}

// The mouse methods ask this first, so a hidden or disabled window, or one without a visible step,
// leaves the mouse to the game.
bool CTutorialWindow::Active() const
{
    const Xal::CBaseObject* container = stepContainer;
    return IsVisible() && !IsDisabled() && container && container->IsVisible();
}

CTutorialWindow::~CTutorialWindow()
{
    // The bounce ends in a callback to this window, so it must not outlive it either.
    if (Xal::CActionQueue* queue = arrowQueue.Get()) queue->Destroy();
    if (Xal::CActionQueue* queue = delayQueue.Get()) queue->Destroy(); // it calls back into this window
}

void CTutorialWindow::BuildWindow()
{
    if (Xal::HasEngine()) LoadFromFile(kScreen);
    // Needs the containers that the screen file has just created, since it hides and checks them.
    ReadSteps();
    if (scene && scene->GetLevel() == kCraftLevel) {
        if (CGameResourcesManager* resources = scene->GetResources()) {
            const Xal::CLifeSignal& life = LifeSignal();
            // The watch is kept by the resources manager and may fire after this window is gone.
            // The captured flag is therefore read before any member is touched.
            resources->AddWatch(kWoodKind, kWoodNeeded, [this, alive = life.Watch()](int) {
                if (*alive) OnCraftHint();
            }, 0);
        }
        if (CGameInventory* inventory = scene->Inventory()) {
            // Both watches lead to OnCraftHint, which tests both amounts itself: 6 flax with 1
            // wood shows nothing, and the hint comes once the wood reaches 2.
            inventory->AddWatch(kFlax, kFlaxNeeded, nullptr, [this, alive = LifeSignal().Watch()](void*) {
                if (*alive) OnCraftHint();
            });
        }
    }
}

void CTutorialWindow::ReadSteps()
{
    for (size_t i = 0; i < ChildCount(); ++i) {
        Xal::CBaseObject& step = *ChildAt(i);
        // Every container starts hidden, even one with a bad name, because ShowStep reveals only
        // the one it is asked for.
        step.SetVisible(false);
        int number = 0;
        const std::string& id = step.GetId();
        const auto [end, error] = std::from_chars(id.data(), id.data() + id.size(), number);
        if (error != std::errc() || end != id.data() + id.size() || number <= 0) {
            Xal::Info("%s: \"%s\" is no step number; that container is never shown", kScreen, id.c_str());
            continue;
        }
        CheckStep(step, number);
    }
}

// Only reports broken links and changes nothing; NextStepNumber meets the same cases again at play
// time and ends the chain there.
void CTutorialWindow::CheckStep(Xal::CBaseObject& step, int number)
{
    Xal::CBaseObject* next = step.GetChild("next_step", true);
    if (next) {
        const int link = StepLink(next);
        if (link == 0) Xal::Info("%s: step %d: \"next_step\" names no step; the step ends the chain", kScreen, number);
        else if (link == number) Xal::Info("%s: step %d links to itself; the step ends the chain", kScreen, number);
        else if (!GetChild(std::to_string(link), false))
            Xal::Info("%s: step %d links to step %d, which does not exist; the step ends the chain", kScreen, number,
                      link);
    }
    if (!step.GetChild("close", true))
        Xal::Info("%s: step %d has no \"close\" button; any click outside its area moves on", kScreen, number);
}

// Returns 0 when the chain ends. On step 3, a link to 4 gives 4 if container "4" exists, while a
// link to 3 gives 0.
int CTutorialWindow::NextStepNumber() const
{
    const int link = StepLink(nextStep);
    if (link == currentStep || !GetChild(std::to_string(link), false)) return 0;
    return link;
}

void CTutorialWindow::ShowStep(int step)
{
    if (skipped) return;
    // Asked for counts as shown: the level's own hints ask once, whether or not a step exists.
    shownSteps[step] = true;
    Xal::CBaseObject* container = GetChild(std::to_string(step), false);
    if (!container) {
        Xal::Info("Tutorial: hint %d asked for, but %s has no step %d; nothing is shown", step, kScreen, step);
        return;
    }
    if (!started) {
        // Only the latest request is kept: asking for 1 and then 3 before the start shows 3.
        waitingStep = step; // shown once the level starts
        return;
    }
    // Must come before arrow changes: it puts the old arrow back at arrowHome, and later on it
    // would move the new arrow there.
    StopArrow();
    if (Xal::CBaseObject* old = stepContainer.Get(); old && old != container) old->SetVisible(false);
    skipClickArea = nullptr;
    stepContainer = container;
    container->SetVisible(true);
    currentStep = step;
    arrow = container->GetChild("arrow", true);
    if (arrow) {
        arrow->SetScaleF(kArrowScale, kArrowScale, 1.0f);
        // The resting place is taken before the bounce starts, so that StopArrow can restore it.
        arrowHome = arrow->GetPosition();
        StartArrowBounce();
    }
    if (scene && scene->GetLevel() == kCraftLevel && step == kCraftStep) EnableCraft();
    skipClickArea = container->GetChild("skip_click_container", true);
    clickToContinue = container->GetChild("click_to_continue", true);
    nextStep = container->GetChild("next_step", true);
    // With none of the three children, any click moves on. With only a "close" button, clicks
    // elsewhere are swallowed and the step stays.
    anyClickAdvances = !skipClickArea && !clickToContinue && !container->GetChild("close", true);
    areaChecked = false; // once the window has grown to its size
    if (!IsVisible() || IsDisabled()) {
        // Tells OnDisabledChanged that any enabling during this call comes from showing a step,
        // not from the start of play.
        showing = true;
        Show();
        showing = false;
    }
}

void CTutorialWindow::OnDisabledChanged()
{
    // The level scene enables the window when play starts; a step asked for earlier shows then.
    if (IsDisabled() || showing || started) return;
    // Set once and never cleared here, so later enabling has no effect. From now on ShowStep shows
    // its step at once.
    started = true;
    Xal::CBaseObject* host = GetParent();
    if (!waitingStep || !host) return;
    // After the start label has gone.
    auto* later = new CSequence("TutorialDelay");
    later->Then<Xal::CSleepAction>(kFirstStepDelay).Then<Xal::CCallbackAction>(this, &CTutorialWindow::ShowWaitingStep);
    host->AddChild(later);
    delayQueue = later;
}

void CTutorialWindow::ShowWaitingStep()
{
    delayQueue = nullptr;
    // The request is cleared before the call, so it cannot be shown twice.
    if (waitingStep) ShowStep(std::exchange(waitingStep, 0));
}

void CTutorialWindow::StartArrowBounce()
{
    Xal::CBaseObject* target = arrow;
    // The arrow may have gone since the last bounce; the cycle then simply ends.
    if (!target) return;
    // The arrow points along its rotation: 0 degrees is up the screen.
    const float radians = target->GetRotation() * std::numbers::pi_v<float> / 180.0f;
    // y grows downwards: 0 degrees gives (0, -kArrowReach), straight up, and 90 degrees gives
    // (kArrowReach, 0), to the right.
    const Xal::Vector reach(kArrowReach * std::sin(radians), -kArrowReach * std::cos(radians), 0.0f);
    auto* queue = new CSequence("ArrowBounce");
    // Out and back add up to zero, so the arrow does not drift. The callback then builds a fresh
    // sequence, and this goes on until StopArrow.
    queue->Then<Xal::CMoveByAction>(target, kArrowSeconds, reach, kArrowSeconds)
        .Then<Xal::CMoveByAction>(target, kArrowSeconds, Xal::Vector(-reach.x, -reach.y, 0.0f), kArrowSeconds)
        .Then<Xal::CCallbackAction>(this, &CTutorialWindow::StartArrowBounce);
    AddChild(queue);
    arrowQueue = queue;
}

void CTutorialWindow::StopArrow()
{
    if (Xal::CActionQueue* queue = arrowQueue.Get()) {
        queue->Destroy();
        // The bounce may be cut off halfway, which would leave the arrow displaced and the next
        // bounce starting from there.
        if (Xal::CBaseObject* target = arrow) target->SetPosition(arrowHome);
    }
    arrowQueue = nullptr;
}

void CTutorialWindow::Advance()
{
    // Read first, because ShowStep replaces the link and the current step.
    const int next = NextStepNumber();
    StopArrow();
    if (Xal::CBaseObject* container = stepContainer) container->SetVisible(false);
    if (next) ShowStep(next);
    else Hide();
}

bool CTutorialWindow::InClickArea(const Xal::Vector& point)
{
    Xal::CBaseObject* area = skipClickArea;
    return area && area->IsContains(point);
}

// Lets the scene's menu button keep working under a step; a hidden menu does not count.
bool CTutorialWindow::OverMenu(const Xal::Vector& point) const
{
    Xal::CBaseObject* menu = scene ? scene->GetChild("menu", true) : nullptr;
    return menu && menu->IsVisible() && menu->IsContains(point);
}

// True when a child, such as a button in the step, took the event. The click must then not move
// the tutorial on as well.
bool CTutorialWindow::Claimed(int baseResult) const
{
    return baseResult == Xal::InputResult::Handled || baseResult == Xal::InputResult::ByDescendant;
}

int CTutorialWindow::OnMouseMove()
{
    if (!Active()) return Xal::InputResult::NotHandled;
    const int base = CBaseObject::OnMouseMove();
    if (Claimed(base)) return base;
    // Inside the click area the move goes on to the game, so that the object there can react to
    // the pointer; elsewhere the step blocks it.
    return InClickArea(Mouse()) ? Xal::InputResult::NotHandled : Xal::InputResult::Handled;
}

int CTutorialWindow::OnMouseDown(int button)
{
    if (!Active()) return Xal::InputResult::NotHandled;
    const int base = CBaseObject::OnMouseDown(button);
    if (Claimed(base)) return base;
    const Xal::Vector mouse = Mouse();
    return OverMenu(mouse) || InClickArea(mouse) ? Xal::InputResult::NotHandled : Xal::InputResult::Handled;
}

int CTutorialWindow::OnMouseUp(int button)
{
    if (!Active()) return Xal::InputResult::NotHandled;
    const int base = CBaseObject::OnMouseUp(button);
    // The order decides who gets the click: the step's own buttons, then the menu, then the click
    // area, and last the step as a whole.
    if (Claimed(base)) return base;
    const Xal::Vector mouse = Mouse();
    if (OverMenu(mouse)) return Xal::InputResult::NotHandled;
    if (InClickArea(mouse)) {
        Advance();
        return Xal::InputResult::NotHandled; // the game takes this click too
    }
    if (clickToContinue || anyClickAdvances) Advance();
    // Swallowed even when the step does not move on, so the click cannot reach the level behind
    // it.
    return Xal::InputResult::Handled;
}

void CTutorialWindow::CheckClickArea()
{
    Xal::CBaseObject* area = skipClickArea;
    // Below full scale the window is still growing and the corners are not yet in their final
    // place. ShowStep clears areaChecked, so the test runs once for each step shown.
    if (areaChecked || !area || GetScale().x < 1.0f) return;
    areaChecked = true;
    if (OnScreen(*area)) return;
    Xal::Info("Tutorial: step %d's click area lies off the screen; any click moves on instead", currentStep);
    // A click area the player cannot reach would leave the step stuck, so the step falls back to
    // moving on at any click.
    skipClickArea = nullptr;
    anyClickAdvances = true;
}

int CTutorialWindow::Update()
{
    CheckClickArea();
    // The level holds through HoldsLevel (clocks, workers, orders); the rest of the tree runs on,
    // so the start label and the HUD finish their animations under a step.
    CBaseObject::Update();
    return Xal::InputResult::NotHandled;
}

bool CTutorialWindow::HoldsLevel() const
{
    const Xal::CBaseObject* container = stepContainer;
    // With no step on show the level runs freely, even if the window itself is still visible.
    if (!container || !container->IsVisible() || !IsVisible()) return false;
    // Level 2's crafting steps let the level run while the player gathers.
    return !(scene && scene->GetLevel() == kCraftLevel && currentStep >= 6 && currentStep <= 8);
}

// Only the arrow stops here; the container stays until OnHidden, so the step does not vanish
// before the window does.
void CTutorialWindow::OnHideStart() { StopArrow(); }

void CTutorialWindow::OnHidden()
{
    if (Xal::CBaseObject* container = stepContainer) container->SetVisible(false);
}

void CTutorialWindow::DispatchEvent(Xal::Event event, Xal::CBaseObject* sender)
{
    if (!sender) return;
    const std::string& id = sender->GetId();
    if (event.type == Xal::Event::WindowConfirmed && id == kSkipWindow) {
        // Set before hiding, so that no later hint can bring the window back.
        skipped = true;
        Hide();
        // Step 5 would have enabled crafting, and after a skip it never comes.
        if (scene && scene->GetLevel() == kCraftLevel) EnableCraft();
        return;
    }
    if (event.type != Xal::Event::MouseUp || sender->IsDisabled()) return;
    if (id == "close") {
        // A child of this name means the question is already open, so a second click does not open
        // another.
        if (GetChild(kSkipWindow, false)) return;
        game::OpenConfirm(this, kSkipWindow, game::CConfirmWindow::Question, "tutorial_skip_title",
                          "tutorial_skip_description");
        return;
    }
    Xal::CBaseObject* craftWindow = scene ? scene->GetChild("CraftWindow", false) : nullptr;
    // The step carries its own copies of the craft buttons. Their clicks are handed on to the
    // scene or the craft window, which do the real work, and the tutorial only follows along.
    if (id == "craft") {
        StopArrow();
        if (Xal::CBaseObject* container = stepContainer) container->SetVisible(false);
        if (scene) scene->DispatchEvent(event, sender);
    } else if (id == "craft_1") {
        if (craftWindow) craftWindow->DispatchEvent(event, sender);
        // The first click is just handed on; the second also brings up step 4.
        if (++craftClicks == 2) {
            StopArrow();
            if (Xal::CBaseObject* container = stepContainer) container->SetVisible(false);
            ShowStep(4);
        }
    } else if (id == "craft_2") {
        if (craftWindow) craftWindow->DispatchEvent(event, sender);
        StopArrow();
        // Hidden here and not left to ShowStep, which returns before hiding anything if the step
        // does not exist.
        if (Xal::CBaseObject* container = stepContainer) container->SetVisible(false);
        ShowStep(kCraftStep);
    }
}

void CTutorialWindow::OnCraftHint()
{
    // ShowStep marks a step as shown as soon as it is asked for, so the two watches and the
    // "craft_2" button cannot bring this hint up twice.
    if (!scene || WasShown(kCraftStep)) return;
    const ILevelEconomy* economy = scene->GetEconomy();
    CGameResourcesManager* resources = scene->GetResources();
    if (!economy || !resources) return;
    // Flax is counted in the inventory and wood among the resources, so each amount is asked of a
    // different object.
    if (economy->GetInventoryCount(kFlax) >= kFlaxNeeded && resources->Get(kWoodKind) >= kWoodNeeded)
        ShowStep(kCraftStep);
}

void CTutorialWindow::EnableCraft() const
{
    // Searches the whole scene for the button and does nothing if there is no scene or no such
    // button.
    if (Xal::CBaseObject* craft = scene ? scene->GetChild("craft", true) : nullptr) craft->SetDisabled(false);
}

} // namespace velkar
