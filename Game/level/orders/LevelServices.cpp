/*
 * Connects the order queue to the level by wrapping road objects and workers in order objects and
 * hands, and answers the queue's questions about workers, routes and refusals. An object must be
 * tracked before PlaceOrder accepts it. When a hand starts a job, OnJobStarted records which
 * object the worker serves, and OrderDone later clears that record and the queue entry. Since
 * wrappers refer to things a script may destroy, Update clears out removed workers and objects
 * before it lets the queue run.
 */
#include "Game/level/orders/LevelServices.h"

#include "Engine/actions/AlphaActions.h"
#include "Engine/actions/CallbackActions.h"
#include "Engine/actions/MoveActions.h"
#include "Engine/core/Engine.h"
#include "Engine/core/Log.h"
#include "Engine/scene/GraphicsObject.h"
#include "Engine/scene/HotSpot.h"
#include "Game/level/objects/BasePathObject.h"
#include "Game/level/common/LevelParts.h"
#include "Game/level/orders/LevelSeams.h"
#include "Game/level/orders/OrderHands.h"
#include "Game/level/scene/SceneVelkar.h"
#include "Game/level/common/Sequence.h"
#include "Game/level/workers/Worker.h"
#include "Game/level/objects/DescriptionManager.h"

#include <algorithm>

namespace velkar {

namespace {

// Ordinary takes in every type number up to kAramis, so a new type numbered below it joins the
// ordinary workers with no change here.
bool InFamily(const CWorker& worker, WorkerFamily family)
{
    const int type = worker.GetWorkerType();
    switch (family) {
    case WorkerFamily::Ordinary: return type <= kAramis;
    case WorkerFamily::Dwarf: return type == kDwarf;
    case WorkerFamily::Taxer: return type == kTaxer;
    case WorkerFamily::Valdor: return type == kValdor;
    }
    return false;
}

// A worker a house has unlocked (job 4, inside the house) is free for orders like one at home.
bool OutOfPlay(const CWorker& worker) { return worker.GetJob() == CWorker::Locked; }

void DestroyObject(void* object, void*) { static_cast<Xal::CBaseObject*>(object)->Destroy(); }

Xal::Vector Mouse() { return Xal::HasEngine() ? Xal::GetEngine().input.mouse : Xal::Vector(); }

} // namespace

CLevelServices::CLevelServices(CSceneVelkar& scene, ILevelEconomy* lentEconomy, IWorkerWorld* lentWorkerWorld)
    : scene(scene), orders(*this)
{
    // Only what was not lent is built. A lent part stays the caller's and must outlive this
    // object, because just a bare pointer to it is kept.
    if (!lentEconomy) ownEconomy = std::make_unique<CLevelEconomy>(*this, scene.GetResources(), scene.GetGameTasks());
    if (!lentWorkerWorld) ownWorkerWorld = std::make_unique<CLevelWorkerWorld>(*this);
    economy = lentEconomy ? lentEconomy : ownEconomy.get();
    workerWorld = lentWorkerWorld ? lentWorkerWorld : ownWorkerWorld.get();
}

// Defined here because the header only forward-declares the types held by unique_ptr, and deleting
// them needs their full definitions.
CLevelServices::~CLevelServices() = default;

const char* CLevelServices::RefusalName(OrderRefusal why)
{
    // These strings are also the keys under which Refuse counts refusals, so changing one changes
    // what readers of Refusals() find.
    switch (why) {
    case OrderRefusal::RoadBlockedByPerson: return "person_on_road";
    case OrderRefusal::NoDwarf: return "no_dwarf";
    case OrderRefusal::NoTaxer: return "no_taxer";
    case OrderRefusal::NoValdor: return "no_valdor";
    case OrderRefusal::PathBlocked: return "path_blocked";
    case OrderRefusal::BoatNeeded: return "boat_needed";
    case OrderRefusal::NoVictoria: return "no_victoria";
    case OrderRefusal::NoFreeWorker: return "no_free_worker";
    case OrderRefusal::MissingRequirements: return "missing_requirements";
    }
    return "unknown";
}

void CLevelServices::Track(CBasePathObject& object)
{
    // Tracking an object again replaces its wrapper, so it must not happen while an order is open:
    // queue entries and jobs point to the old one.
    objects[&object] = std::make_unique<CPathOrderObject>(object);
}

bool CLevelServices::PlaceOrder(CBasePathObject& object, int kind)
{
    const auto found = objects.find(&object);
    if (found == objects.end()) {
        Xal::Info("Order on \"%s\", which is not an object of this level; order ignored", object.GetId().c_str());
        return false;
    }
    const bool accepted = orders.AddAction(*found->second, kind);
    if (accepted) ++placed;
    return accepted;
}

bool CLevelServices::IsQueued(const CBasePathObject& object) const
{
    const auto found = objects.find(&object);
    return found != objects.end() && orders.IsQueued(*found->second);
}

void CLevelServices::OnJobStarted(CWorker& worker, CPathOrderObject& object)
{
    // A worker walking home empty-handed may be sent out again: its last order is over.
    const auto previous = jobs.find(&worker);
    // With the same object again the entry must stay, because it is the order now starting. A
    // worker sent from A to B loses A's entry and is then recorded on B.
    if (previous != jobs.end() && previous->second != &object) orders.RemoveEntry(*previous->second);
    jobs[&worker] = &object;
}

void CLevelServices::OrderDone(const CWorker& worker)
{
    const auto job = jobs.find(&worker);
    if (job == jobs.end()) return;
    CPathOrderObject* object = job->second;
    // The object pointer was copied first because erasing ends the iterator. With the record gone
    // before the entry, a repeated call for this worker returns early.
    jobs.erase(job);
    orders.RemoveEntry(*object);
}

void CLevelServices::DropRemovedObjects()
{
    // Collected first, because the loop below erases from objects and would upset a walk over that
    // same map.
    std::vector<const CBasePathObject*> removed;
    for (const auto& [object, order] : objects)
        if (!order->IsAlive()) removed.push_back(object);
    if (removed.empty()) return;
    // Routes must not see them any more, before any worker is sent elsewhere.
    scene.Roads().ForgetObjects(removed);
    for (const CBasePathObject* gone : removed) {
        // The removed object itself may already be freed, so gone serves here only as a key; the
        // wrapper stays valid until the erase at the end.
        CPathOrderObject& object = *objects[gone];
        if (orders.IsQueued(object)) {
            Xal::Info("A script removed an object with a queued order; the order is dropped");
            orders.RemoveEntry(object);
        }
        // Jobs are keyed by worker, so finding those who serve this object takes a walk over the
        // whole map.
        for (auto job = jobs.begin(); job != jobs.end();) {
            if (job->second != &object) {
                ++job;
                continue;
            }
            // The worker must not come back to a target that is gone.
            auto* worker = const_cast<CWorker*>(job->first);
            // Erased before CancelJob, so that if the cancelling leads back to OrderDone, it finds
            // no job for this worker.
            job = jobs.erase(job);
            worker->CancelJob(false);
        }
        // Must come last: object refers to the wrapper that this destroys.
        objects.erase(gone);
    }
}

void CLevelServices::DropRemovedWorkers()
{
    for (auto hand = hands.begin(); hand != hands.end();) {
        if (hand->second->IsAlive()) {
            ++hand;
            continue;
        }
        const IOrderWorker* gone = hand->second.get();
        // Objects are gathered before any entry is removed, since RemoveEntry changes the list
        // being walked.
        std::vector<const IOrderObject*> served;
        for (const auto& entry : orders.Entries())
            if (entry->worker == gone) served.push_back(entry->object);
        for (const IOrderObject* object : served) orders.RemoveEntry(*object);
        // The worker is gone, so its address is used only as a key, and it must be read before the
        // hand's own map node is erased.
        jobs.erase(hand->first);
        hand = hands.erase(hand);
    }
}

void CLevelServices::Update()
{
    // Workers go first: DropRemovedObjects calls CancelJob on workers it finds in jobs, and a
    // destroyed one must already be out of that map.
    DropRemovedWorkers();
    DropRemovedObjects();
    if (!scene.IsLevelFinished()) {
        orders.Update();
        return;
    }
    // The workers walk to the level's end instead of finishing their jobs: those orders are
    // over. What nobody took yet stays queued.
    std::vector<const IOrderObject*> served;
    for (const auto& entry : orders.Entries())
        if (entry->IsAssigned()) served.push_back(entry->object);
    for (const IOrderObject* object : served) orders.RemoveEntry(*object);
    // A worker that still reports its job done after this has no record, so OrderDone returns at
    // once.
    jobs.clear();
}

bool CLevelServices::IsLevelFinished() const { return scene.IsLevelFinished(); }

int CLevelServices::GetGameMode() const { return LevelParts().profile->GetGameMode(); }

bool CLevelServices::IsGuardsmanOnRoad() const
{
    return std::any_of(scene.Workers().begin(), scene.Workers().end(), [](const CWorker* worker) {
        return worker->GetWorkerType() == kGuardsman && worker->IsVisible() && !OutOfPlay(*worker);
    });
}

void CLevelServices::PlaySound(const std::string& name)
{
    // A name the sound system does not know is skipped, and so is every sound when no engine runs.
    if (Xal::HasEngine() && Xal::GetEngine().sound.Find(name)) Xal::GetEngine().sound.Play(name);
}

// Takes the first match in the scene's worker order. Without freeOnly the worker's state is
// ignored, which lets IsLocked and HomePoint ask about a family whose workers are all busy or
// locked.
CWorker* CLevelServices::FirstOf(WorkerFamily family, bool freeOnly) const
{
    for (CWorker* worker : scene.Workers()) {
        if (!InFamily(*worker, family)) continue;
        if (!freeOnly) return worker;
        if (OutOfPlay(*worker) || !worker->IsFree()) continue;
        // The dwarf must also be done with his work: at home, or just let out of his smithy.
        if (family == WorkerFamily::Dwarf && worker->GetJob() != CWorker::Free && worker->GetJob() != CWorker::Hidden)
            continue;
        return worker;
    }
    return nullptr;
}

bool CLevelServices::IsLocked(WorkerFamily family) const
{
    // Ordinary workers never count as locked. For the other families only the first worker
    // decides, and a family without workers is locked.
    if (family == WorkerFamily::Ordinary) return false;
    const CWorker* first = FirstOf(family, false);
    return !first || first->GetJob() == CWorker::Locked;
}

CWorkerOrderHand& CLevelServices::Hand(CWorker& worker)
{
    // The lookup makes an empty slot for a new worker, filled on the next line. Later calls return
    // the same hand, which matters because queue entries are matched by its address.
    std::unique_ptr<CWorkerOrderHand>& hand = hands[&worker];
    if (!hand) hand = std::make_unique<CWorkerOrderHand>(worker, *this);
    return *hand;
}

IOrderWorker* CLevelServices::FirstFree(WorkerFamily family)
{
    CWorker* worker = FirstOf(family, true);
    return worker ? &Hand(*worker) : nullptr;
}

int CLevelServices::HomePoint(WorkerFamily family) const
{
    // Ordinary workers start from the main house. Other families, or a level without that house,
    // use the first worker's own home point, and 0 stands for no worker at all.
    if (family == WorkerFamily::Ordinary && scene.GetMainHouse()) return scene.GetMainHouse()->GetPoint();
    const CWorker* worker = FirstOf(family, false);
    return worker ? worker->OwnHomePoint() : 0;
}

std::optional<std::vector<int>> CLevelServices::CheckRoute(int home, IOrderObject& object)
{
    const int point = object.GetPoint();
    // A removed object reports point -1, so both ends are checked against the graph before a path
    // is asked for.
    if (!scene.Roads().graph.IsPoint(point) || !scene.Roads().graph.IsPoint(home)) return std::nullopt;
    std::vector<int> route = scene.FindPath(home, point);
    if (!route.empty()) return route;
    // An empty path can mean no way through or already there. Home 7 and point 7 give the route
    // {7}; home 7 and an unreachable point 9 give none.
    if (home == point) return std::vector<int>{home};
    return std::nullopt;
}

int CLevelServices::PointType(int point) const
{
    const CRoadGraph& graph = scene.Roads().graph;
    return graph.IsPoint(point) ? graph.Point(point).additionalType : 0;
}

bool CLevelServices::HasBoat() const { return economy->GetInventoryCount("boat") >= 1; }

void CLevelServices::Refuse(OrderRefusal why, IOrderObject& object, const std::vector<std::string>&)
{
    ++refusals[RefusalName(why)];
    CObjectDescriptionManager* panel = CBasePathObject::DescriptionPanel();
    // Done before the panel test, so the blocked route shows even without a description panel; the
    // count above does not depend on the panel either.
    if (why == OrderRefusal::PathBlocked) scene.ShowBlockedRoute();
    if (!panel) return;
    switch (why) {
    case OrderRefusal::RoadBlockedByPerson:
        panel->ShowPersonOnRoad();
        panel->PlaceAt(Mouse());
        break;
    case OrderRefusal::PathBlocked: panel->ShowPathBlocked(); break;
    case OrderRefusal::BoatNeeded: panel->ShowBoatNeeded(); break;
    case OrderRefusal::NoFreeWorker: panel->ShowNoFreeWorker(); break;
    case OrderRefusal::MissingRequirements:
        // The cast holds because PlaceOrder queues only CPathOrderObject wrappers. The wrapper's
        // own list is used instead of the names passed in, as it also has the counts.
        panel->ShowNotEnoughResources(static_cast<CPathOrderObject&>(object).LastMissing());
        break;
    // Left for here are the missing dwarf, taxer, Valdor and Victoria, which show a plain message
    // at the mouse.
    default: panel->ShowMissingWorker(RefusalMessageKey(why), Mouse()); break;
    }
}

void CLevelServices::ShowArrow(SOrderEntry& entry, int kind)
{
    CBasePathObject& object = static_cast<CPathOrderObject*>(entry.object)->Object();
    const bool onPerson = kind == CBasePathObject::kValdorGuardsman;
    // On a person the arrow becomes his child and moves with him; otherwise it is a sibling of the
    // object, placed at the object's position in their shared parent.
    Xal::CBaseObject* layer = onPerson ? &object : object.GetParent();
    if (!layer) return;
    auto* arrow = new Xal::CGraphicsObject("Arrow");
    arrow->SetTexture(kArrowTexture);
    // The arrow stands on the object's position and points down at it.
    arrow->SetHotSpot(Xal::HS_MD);
    arrow->SetLayer(kArrowLayer);
    arrow->SetPosition(onPerson ? Xal::Vector(0.0f, kPersonArrowY, 0.0f) : object.GetPosition());
    // Starts at zero size so that the sequence below can grow it to kArrowScale.
    arrow->SetScaleF(0.0f, 0.0f, 1.0f);
    layer->AddChild(arrow);
    // The watched flag is kept beside the pointer because the arrow may be destroyed along with
    // its layer before HideArrow runs.
    arrows[&entry] = {arrow, arrow->LifeSignal().Watch()};
    // The arrow's own actions go with it.
    auto* grow = new CSequence("ArrowShow");
    grow->Then<Xal::CScaleToAction>(arrow, kArrowSeconds, Xal::Vector(kArrowScale, kArrowScale, 1.0f), kArrowSeconds);
    arrow->AddChild(grow);
}

void CLevelServices::HideArrow(SOrderEntry& entry)
{
    const auto found = arrows.find(&entry);
    if (found == arrows.end()) return;
    // Copied because the erase destroys the stored one. Erasing first also makes a second hide of
    // the same entry do nothing.
    const SArrow arrow = found->second;
    arrows.erase(found);
    // When the flag is false the picture pointer must not be touched.
    if (!*arrow.alive) return;
    // A showing arrow stops growing and shrinks away.
    arrow.picture->RemoveAllChilds();
    auto* shrink = new CSequence("ArrowHide");
    shrink->Then<Xal::CHideAction>(arrow.picture, kArrowSeconds, 0.0f)
        .Then<Xal::CScaleToAction>(arrow.picture, kArrowSeconds, Xal::Vector(0.0f, 0.0f, 1.0f), kArrowSeconds)
        .Then<Xal::CCallbackAction>(&DestroyObject, static_cast<void*>(arrow.picture), nullptr);
    // Added only after RemoveAllChilds, which would have dropped it too. Its last step destroys
    // the arrow.
    arrow.picture->AddChild(shrink);
}

} // namespace velkar
