// Orders on a road object: payment and refund, the job's start and end, the rewards and
// the work timer.
#include "Engine/core/Engine.h"
#include "Engine/core/Log.h"
#include "Engine/scene/GraphicsObject.h"
#include "Engine/scene/SliderObject.h"
#include "Game/level/objects/BasePathObject.h"
#include "Game/level/scene/SceneVelkar.h"
#include "Game/level/objects/LevelEconomy.h"

namespace velkar {

namespace {

// The cheat holds only while the T key is down at the moment of the check, and only with the
// "cheats" option on. Without an engine there is no config or input to ask, so the answer is no.
bool CheatsFreeOrders()
{
    if (!Xal::HasEngine()) return false;
    bool cheats = false;
    Xal::GetEngine().config.GetBool("cheats", cheats);
    return cheats && Xal::GetEngine().input.keys['T'] != 0;
}

// What the level holds of an entry's kind, or -1 for a user action.
int Available(const ILevelEconomy& economy, const SResourceCount& entry)
{
    if (entry.kind >= kFood && entry.kind <= kGold) return economy.GetResource(entry.kind);
    if (entry.kind == kInventory) return economy.GetInventoryCount(ItemOfName(entry.name));
    if (entry.kind == kUserAction) return -1;
    return 0;
}

} // namespace

// With checkOnly the call only answers. Otherwise it pays as well when the needs are met, or fills
// missing when they are not; payment starts only after every entry has passed. Under the cheat it
// returns before either step, so nothing is taken.
bool CBasePathObject::CheckRequirements(ResourceList* missing, bool checkOnly)
{
    if (CheatsFreeOrders()) return true;
    bool satisfied = true;
    // A user action counts as -1 held, so an entry of that kind with a count of 0 or more keeps
    // the order unsatisfied.
    for (const SResourceCount& entry : need) satisfied = satisfied && Available(Economy(), entry) >= entry.count;
    if (checkOnly) return satisfied;
    ILevelEconomy& economy = Economy();
    if (satisfied) {
        for (const SResourceCount& entry : need) {
            economy.ShowPopup(*this, entry, -entry.count);
            if (entry.kind != kInventory) {
                economy.AddResource(entry.kind, -entry.count);
                continue;
            }
            const std::string item = ItemOfName(entry.name);
            if (economy.GetInventoryCount(item) <= 0) Xal::Info("No item '%s' in inventory!", item.c_str());
            else economy.AddInventory(item, -entry.count);
            economy.RefreshHouseMarkers();
        }
        return true;
    }
    // Covered entries go in too: a need of 5 with 7 held gives -2, which ShowNotEnoughResources
    // skips, while 2 held gives 3.
    if (missing)
        for (const SResourceCount& entry : need)
            missing->push_back({entry.kind, entry.count - Available(Economy(), entry), entry.name});
    return false;
}

// Books back the whole need list and keeps no record of a payment, so it must be called only for
// an order that was paid, and once.
void CBasePathObject::Refund()
{
    ILevelEconomy& economy = Economy();
    for (const SResourceCount& entry : need) {
        economy.ShowPopup(*this, entry, entry.count);
        if (entry.kind == kInventory) economy.AddInventory(ItemOfName(entry.name), entry.count);
        else economy.AddResource(entry.kind, entry.count);
    }
}

void CBasePathObject::SetTaked(bool on)
{
    taken = on;
    SetClickable(!on);
    SetDisabled(on);
}

void CBasePathObject::OnClick()
{
    const int kind = GetOrderKind();
    if (kind != kNoOrder) Economy().PlaceOrder(*this, kind);
}

// From here on beingTaken makes DispatchEvent pass over the object's own mouse events, so a second
// click cannot order it again during the job.
void CBasePathObject::BeginTake()
{
    for (Xal::CGraphicsObject* marker : markers)
        if (marker) marker->SetVisible(false);
    RunScript(beginTakeScript);
    beingTaken = true;
    // The bar shows the worker's working time on the object.
    if (GetWorkDuration() > 0.0f) StartWork(GetWorkDuration());
    OnDisabledChanged();
    if (Focused() == this) DropFocus();
}

void CBasePathObject::PlayHitSound() { PlaySound(hitSound); }

// Ends the job. Rewards are not booked here but in GiveRewards; this only takes them off the
// stock.
void CBasePathObject::Take()
{
    SetClickable(false);
    SetDisabled(true);
    taken = true;
    RunScript(takeScript);
    DropFocus();
    if (namedActions.count("take_action")) RunAction("take_action");
    // Stock is matched by name. With 3 in stock and 1 given per job, the first two calls leave 2
    // and 1 and return below; the third leaves 0 and reaches OnDepleted.
    for (const SResourceCount& given : give)
        for (SResourceCount& left : stock)
            if (left.name == given.name) left.count -= given.count;
    // An object without a stock list has nothing to use up, so OnDepleted is not called for it.
    if (stock.empty()) return;
    for (const SResourceCount& left : stock)
        if (left.count >= 1) return;
    OnDepleted();
}

// A booster gets its pop-up but is booked neither as an item nor as a resource.
void CBasePathObject::GiveRewards()
{
    ILevelEconomy& economy = Economy();
    for (const SResourceCount& entry : give) {
        economy.ShowPopup(*this, entry, entry.count);
        if (entry.kind == kInventory) economy.AddInventory(ItemOfName(entry.name), entry.count);
        else if (entry.kind != kBooster) economy.AddResource(entry.kind, entry.count);
    }
    // Runs after the loop, so the focused object is focused again with the new amounts already
    // booked.
    if (CBasePathObject* focus = Focused()) focus->Focus();
    economy.RefreshHouseMarkers();
}

void CBasePathObject::StartWork(float seconds)
{
    workTotal = workRemaining = seconds;
}

int CBasePathObject::Update()
{
    if (workRemaining > 0.0f && Xal::HasEngine()) {
        if (progressBar) progressBar->SetVisible(true);
        float step = float(Xal::GetEngine().frameDelta);
        if (speedAffected && !fixedSpeed) step *= Economy().WorkFactor();
        workRemaining -= step;
        if (workRemaining <= 0.0f) {
            // The last step can overshoot, so the rest is clamped to zero before GetProgress is
            // read below.
            workRemaining = 0.0f;
            if (progressBar) progressBar->SetVisible(false);
        }
        if (progressBar) progressBar->SetValue(GetProgress());
    }
    return CBaseObject::Update();
}

void CBasePathObject::DispatchEvent(Xal::Event event, Xal::CBaseObject* sender)
{
    const CSceneVelkar* scene = CSceneVelkar::Current();
    const bool ignored = (scene && scene->IsLevelFinished()) || beingTaken;
    if (sender == this && !ignored) {
        if (event.type == Xal::Event::MouseUp) OnClick();
        else if (event.type == Xal::Event::MouseEnter) {
            // The object entered may get its event before the old one gets MouseLeave, so the old
            // focus is cleared here first.
            if (CBasePathObject* previous = Focused(); previous && previous != this) previous->Unfocus();
            Focus();
        } else if (event.type == Xal::Event::MouseLeave)
            Unfocus();
        return;
    }
    CBaseObject::DispatchEvent(std::move(event), sender);
}

} // namespace velkar
