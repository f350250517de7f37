/*
 * Holds the five resource counters, mirrors them in the HUD labels and plays the pop-ups for gains
 * and payments. Add and Spend both go through Change, which clamps the counter, credits the
 * matching goal, pulses the label and refreshes the house markers; Add then checks the watches.
 * Init sets the counters directly, so starting amounts credit no goal and fire no watch. Pop-ups
 * are separate from the counters: ShowPopUp builds a picture and a sequence, and Update runs down
 * the waiting time kept per object.
 */
#include "Game/level/orders/GameResourcesManager.h"

#include "Engine/actions/AlphaActions.h"
#include "Engine/actions/CallbackActions.h"
#include "Engine/actions/MoveActions.h"
#include "Engine/actions/ServiceActions.h"
#include "Engine/core/Engine.h"
#include "Engine/core/Log.h"
#include "Engine/core/Utf.h"
#include "Engine/scene/GraphicsObject.h"
#include "Engine/scene/HotSpot.h"
#include "Engine/text/LabelObject.h"
#include "Game/level/objects/BasePathObject.h"
#include "Game/level/orders/GameTasks.h"
#include "Game/level/scene/SceneVelkar.h"
#include "Game/level/common/Sequence.h"

#include <algorithm>

namespace velkar {

namespace {

// Indexed by resource kind. This order must match kGoalKinds and the parameters of Init.
constexpr const char* kResourceNames[CGameResourcesManager::kKinds] = {"food", "wood", "stone", "iron", "gold"};
constexpr int kGoalKinds[CGameResourcesManager::kKinds] = {kTaskFood, kTaskWood, kTaskStone, kTaskIron, kTaskGold};
constexpr const char* kPopUpFont = "minion_bold_20";
// Half the design screen: pop-up labels stay inside it.
constexpr float kHalfWidth = 512.0f;
constexpr float kHalfHeight = 384.0f;

bool IsResource(int kind) { return kind >= 0 && kind < CGameResourcesManager::kKinds; }

void ShowObject(void* object, void*) { static_cast<Xal::CBaseObject*>(object)->SetVisible(true); }
void DestroyObject(void* object, void*) { static_cast<Xal::CBaseObject*>(object)->Destroy(); }

} // namespace

CGameResourcesManager::CGameResourcesManager(CSceneVelkar* scene, CGameTasks* tasks)
    : CBaseObject("GameResources"), scene(scene), tasks(tasks)
{
}

int CGameResourcesManager::GoalKind(int kind) { return IsResource(kind) ? kGoalKinds[kind] : 0; }

const char* CGameResourcesManager::ResourceName(int kind) { return IsResource(kind) ? kResourceNames[kind] : ""; }

void CGameResourcesManager::Init(int food, int wood, int stone, int iron, int gold)
{
    counters = {food, wood, stone, iron, gold};
    for (int kind = 0; kind < kKinds; ++kind) {
        int& counter = counters[size_t(kind)];
        if (counter < kMinCounter || counter > kMaxCounter) {
            // An out-of-range start is pulled to the nearer limit: 1000000 becomes 999999.
            const int held = std::clamp(counter, kMinCounter, kMaxCounter);
            Xal::Info("Init: %d %s is outside %d..%d; %d is used", counter, kResourceNames[kind], kMinCounter,
                      kMaxCounter, held);
            counter = held;
        }
        const std::string name = std::string(kResourceNames[kind]) + "_label";
        // The label is found by name, such as "food_label". If it is absent or of another type the
        // reference is null, and the counter works on without being shown.
        labels[size_t(kind)] = scene ? dynamic_cast<Xal::CLabelObject*>(scene->GetChild(name, true)) : nullptr;
        if (scene && !labels[size_t(kind)]) Xal::Info("%s: no label \"%s\"", CSceneVelkar::kHudScreen, name.c_str());
        ShowCounter(kind, false);
    }
    // The food label's scale serves as the resting size for the pulses of all five labels.
    if (labels[0]) baseScale = labels[0]->GetScale().x;
}

int CGameResourcesManager::Get(int kind) const { return IsResource(kind) ? counters[size_t(kind)] : 0; }

void CGameResourcesManager::Add(int kind, int amount)
{
    if (!IsResource(kind)) return;
    Change(kind, amount);
    // Read once after clamping, so the callbacks are judged by this value even if one of them
    // changes the counter. With a watch at 100, going from 90 to 110 fires it, and a further
    // addition of 5 fires it again.
    const int now = counters[size_t(kind)];
    // Callbacks may register further watches: walk a copy.
    const auto current = watches;
    for (const auto& [key, watch] : current)
        if (key.first == kind && key.second <= now && watch.first) watch.first(watch.second);
}

void CGameResourcesManager::Spend(int kind, int amount)
{
    if (!IsResource(kind)) return;
    // Nothing is refused here: spending 30 with 10 held logs a message and leaves -20. A caller
    // that must not overdraw has to check Get first.
    if (counters[size_t(kind)] < amount)
        Xal::Info("Spend: %d %s asked with only %d; the counter goes below zero", amount, kResourceNames[kind],
                  counters[size_t(kind)]);
    Change(kind, -amount);
}

// Expects a kind already checked by IsResource, since the arrays are indexed without a further
// test.
void CGameResourcesManager::Change(int kind, int amount)
{
    // Summed in long long because a large amount could overflow an int before the clamp sees it.
    const long long wanted = static_cast<long long>(counters[size_t(kind)]) + amount;
    const int held = int(std::clamp<long long>(wanted, kMinCounter, kMaxCounter));
    if (held != wanted)
        Xal::Info("%s: %lld is outside %d..%d; the counter stays at %d", kResourceNames[kind], wanted, kMinCounter,
                  kMaxCounter, held);
    counters[size_t(kind)] = held;
    // The goal gets the amount passed in, not what the clamp let through: adding 20 at 999990
    // leaves the counter at 999999 and still passes on 20.
    if (tasks) tasks->CompleteTask(kGoalKinds[kind], amount);
    ShowCounter(kind, true);
    if (refreshMarkers) refreshMarkers();
}

void CGameResourcesManager::ShowCounter(int kind, bool pulse)
{
    Xal::CLabelObject* label = labels[size_t(kind)];
    if (!label) return;
    label->SetText(Xal::Utf8ToUtf16(std::to_string(counters[size_t(kind)])));
    if (!pulse) return;
    // Both targets are absolute, so overlapping pulses cannot add up: with a base scale of 1.0 the
    // label goes to 1.2 and back to 1.0.
    const float grown = baseScale + kPulseGrowth;
    auto* sequence = new CSequence("CounterPulse");
    sequence->Then<Xal::CScaleToAction>(label, kPulseSeconds, Xal::Vector(grown, grown, 1.0f), kPulseSeconds)
        .Then<Xal::CScaleToAction>(label, kPulseSeconds, Xal::Vector(baseScale, baseScale, 1.0f), kPulseSeconds);
    AddChild(sequence);
}

void CGameResourcesManager::AddWatch(int kind, int threshold, Watch callback, int argument)
{
    // Keyed by kind and threshold together: the same pair replaces the earlier watch, while other
    // thresholds of that kind stay beside it.
    watches[{kind, threshold}] = {std::move(callback), argument};
}

void CGameResourcesManager::ShowPopUp(const std::string& item, int value, Xal::CBaseObject* at)
{
    if (!at && scene) at = scene->GetMainHouse();
    // The picture becomes a sibling of the object, so the object's own position can be used for it
    // unchanged. An object without a parent falls back to the scene.
    Xal::CBaseObject* layer = at && at->GetParent() ? at->GetParent() : scene;
    if (!layer) return;
    const size_t colon = item.find(':');
    // Drops a prefix up to the first colon, so "a:b" gives "b"; a name without a colon is used
    // whole.
    const std::string picture = colon == std::string::npos ? item : item.substr(colon + 1);
    const Xal::Vector position = at ? at->GetPosition() : Xal::Vector();

    auto* image = new Xal::CGraphicsObject("PopUp_Image");
    image->SetTexture("images/hud/tools/" + picture + "_big.png");
    image->SetScaleF(kPopUpScale, kPopUpScale, 1.0f);
    image->SetPosition(position);
    // Hidden until its turn, because the sequence may first wait for earlier pop-ups.
    image->SetVisible(false);
    auto* label = new Xal::CLabelObject("Label");
    label->SetFont(kPopUpFont, Xal::Utf8ToUtf16(std::to_string(value)));
    label->SetHotSpot(Xal::HS_MR);
    // Left of the picture, but never off the screen.
    const float width = label->Measure();
    // The gap is divided by the picture's scale since the label is its child: -10 / 0.5 = -20.
    // Near the left edge the lower bound wins: at x -500 with a width of 60 it is -512 + 500 + 60
    // = 48, which puts the label right of the picture's centre.
    const float x = std::clamp(-kPopUpLabelGap / kPopUpScale, -kHalfWidth - position.x + width, kHalfWidth - position.x);
    const float y = std::clamp(0.0f, -kHalfHeight - position.y + 20.0f, kHalfHeight - position.y - 20.0f);
    label->SetPositionF(x, y, 0.0f);
    image->AddChild(label);
    layer->AddChild(image);

    // Pop-ups of one object follow each other at intervals.
    float& delay = popUpDelays[at];
    // Read before the stagger is added: three pop-ups of one object in the same frame wait 0, 0.5
    // and 1.0 seconds.
    const float wait = delay;
    delay += kPopUpStagger;
    auto* sequence = new CSequence("PopUp");
    // The grow time of 0.3 and the hide time of 0.6 add up to the 0.9 of the rise. A value below
    // 1, zero included, plays the "get" sound. The last step destroys the picture, and the label
    // is its child.
    sequence->Then<Xal::CSleepAction>(wait)
        .Then<Xal::CCallbackAction>(&ShowObject, static_cast<void*>(image), nullptr)
        .Then<Xal::CPlaySoundAction>(value < 1 ? "game_resource_get" : "game_resource_add", 0.0f)
        .Then<Xal::CMoveByAction>(image, kPopUpRiseSeconds, Xal::Vector(0.0f, -kPopUpRise, 0.0f), 0.0f)
        .Then<Xal::CScaleToAction>(image, kPopUpGrowSeconds, Xal::Vector(kPopUpGrownScale, kPopUpGrownScale, 1.0f),
                                   kPopUpGrowSeconds)
        .Then<Xal::CHideAction>(image, kPopUpRiseSeconds - kPopUpGrowSeconds, kPopUpRiseSeconds - kPopUpGrowSeconds)
        .Then<Xal::CCallbackAction>(&DestroyObject, static_cast<void*>(image), nullptr);
    AddChild(sequence);
}

int CGameResourcesManager::Update()
{
    const float dt = Xal::HasEngine() ? Xal::FrameTime() : 0.0f;
    for (auto it = popUpDelays.begin(); it != popUpDelays.end();) {
        // Without an engine dt is 0 and the waits stand still. Entries that reach zero are erased,
        // so the map does not keep a key for each object that once had a pop-up.
        it->second = std::max(0.0f, it->second - dt);
        it = it->second <= 0.0f ? popUpDelays.erase(it) : std::next(it);
    }
    return CBaseObject::Update();
}

} // namespace velkar
