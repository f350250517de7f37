/*
 * Turns clicks on road objects into queued orders and hands those orders to free workers.
 * AddAction runs a chain of checks in a fixed order and appends an entry when they pass, but binds
 * no worker. Update later walks the queue from the front and binds workers through Assign, family
 * by family. An entry stays queued while its worker is busy, until RemoveEntry takes it out.
 * Entries live on the heap, so the reference given to StartJob holds while other entries come and
 * go.
 */
#include "Game/level/orders/GameActionManager.h"

#include "Engine/core/Log.h"
#include "Game/level/common/LevelParts.h"

#include <algorithm>

namespace velkar {

namespace {

constexpr int kDwarfJob = 9;
constexpr int kTaxerJob = 1;
constexpr int kValdorAttackJob = 30; // order kind 9
constexpr int kValdorJob = 16;       // order kind 10
constexpr int kWaterPoint = 1;
constexpr int kFirstWorkerPoint = 2;

struct SJob {
    int kind;
    int job;
};
// The job an ordinary worker takes for each order kind.
constexpr SJob kOrdinaryJobs[] = {{0, 1}, {2, 15}, {3, 12}, {4, 6}, {5, 9}, {7, 21}, {8, 22}, {11, 7}, {12, 26}};

} // namespace

const char* RefusalMessageKey(OrderRefusal why)
{
    switch (why) {
    case OrderRefusal::NoDwarf: return "error_no_dwarf";
    case OrderRefusal::NoTaxer: return "error_no_taxer";
    case OrderRefusal::NoValdor: return "error_no_valdor";
    case OrderRefusal::NoVictoria: return "error_no_victoria";
    default: return "";
    }
}

WorkerFamily CGameActionManager::FamilyOf(int kind)
{
    // Numbers without a case count as Ordinary, so an unknown kind passes here and is dropped
    // later by OrdinaryPass, when OrdinaryJob gives it -1.
    switch (kind) {
    case 6: return WorkerFamily::Dwarf;
    case 1: return WorkerFamily::Taxer;
    case 9:
    case 10: return WorkerFamily::Valdor;
    default: return WorkerFamily::Ordinary;
    }
}

int CGameActionManager::OrdinaryJob(int kind)
{
    // Kinds 1, 6, 9 and 10 have no row because FamilyOf sends them to other families:
    // OrdinaryJob(5) gives 9, OrdinaryJob(6) gives -1.
    for (const SJob& entry : kOrdinaryJobs)
        if (entry.kind == kind) return entry.job;
    return -1;
}

SOrderEntry* CGameActionManager::Find(const IOrderObject& object) const
{
    for (const auto& entry : entries)
        if (entry->object == &object) return entry.get();
    return nullptr;
}

bool CGameActionManager::Refuse(OrderRefusal why, IOrderObject& object)
{
    world.Refuse(why, object, missing);
    return false;
}

bool CGameActionManager::AddAction(IOrderObject& object, int kind)
{
    if (world.IsLevelFinished()) return false; // 1
    if (SOrderEntry* queued = Find(object)) {   // 2: a second click takes back an order not yet started
        // An order that already has its worker is neither removed nor refunded; the click just
        // plays the sound.
        if (!queued->IsAssigned()) {
            RemoveEntry(object);
            object.Refund();
        }
        world.PlaySound("game_queue_remove");
        return false;
    }
    world.PlaySound("game_queue_add"); // 3
    // Cleared after the two early returns, so a click that ends there leaves the earlier list in
    // place.
    missing.clear();
    const WorkerFamily family = FamilyOf(kind);
    const bool valdorOrder = family == WorkerFamily::Valdor;
    if (!valdorOrder && world.IsGuardsmanOnRoad()) return Refuse(OrderRefusal::RoadBlockedByPerson, object); // 4
    // A locked Ordinary family matches none of the three lines below and goes on to the route
    // check.
    if (world.IsLocked(family)) { // 5
        if (family == WorkerFamily::Dwarf) return Refuse(OrderRefusal::NoDwarf, object);
        if (family == WorkerFamily::Taxer) return Refuse(OrderRefusal::NoTaxer, object);
        if (family == WorkerFamily::Valdor) return Refuse(OrderRefusal::NoValdor, object);
    }
    std::optional<std::vector<int>> route = world.CheckRoute(world.HomePoint(family), object); // 6
    if (!route) return Refuse(OrderRefusal::PathBlocked, object);
    const bool normal = world.GetGameMode() == kModeNormal;
    // Null is accepted outside normal mode: the order is queued and waits until Update finds a
    // worker.
    IOrderWorker* free = world.FirstFree(family);
    bool needsFirstWorker = false;
    for (const int point : *route) { // 7
        const int type = world.PointType(point);
        if (type == kWaterPoint && !world.HasBoat()) return Refuse(OrderRefusal::BoatNeeded, object);
        if (type == kFirstWorkerPoint) {
            needsFirstWorker = true;
            // In normal mode the worker FirstFree offers must be of type 0. In other modes the
            // flag is stored with the entry and OrdinaryPass does the waiting.
            if (normal && (!free || free->GetWorkerType() != 0)) return Refuse(OrderRefusal::NoVictoria, object);
        }
    }
    if (normal && !free) return Refuse(OrderRefusal::NoFreeWorker, object); // 8
    if (!object.CheckRequirements(missing, true)) return Refuse(OrderRefusal::MissingRequirements, object); // 9
    // Returns before an entry is made, so these objects are never queued and Update does not see
    // them.
    if (kind == kOwnClickKind) { // 10
        object.RunOwnClick();
        return true;
    }
    if (free) free->SpeakVoice();
    auto entry = std::make_unique<SOrderEntry>();
    entry->object = &object;
    entry->route = std::move(*route);
    entry->kind = kind;
    entry->needsFirstWorker = needsFirstWorker;
    entries.push_back(std::move(entry));
    world.ShowArrow(*entries.back(), kind);
    return true;
}

void CGameActionManager::RemoveEntry(const IOrderObject& object)
{
    const auto it = std::find_if(entries.begin(), entries.end(),
                                 [&object](const auto& entry) { return entry->object == &object; });
    if (it == entries.end()) return;
    // HideArrow takes the entry itself, so it must run before the erase destroys it.
    world.HideArrow(**it);
    entries.erase(it);
}

void CGameActionManager::Assign(SOrderEntry& entry, IOrderWorker& worker, int job, WorkerFamily family)
{
    // Set before StartJob, so the entry already counts as assigned while the worker starts.
    entry.worker = &worker;
    worker.StartJob(job, *entry.object, entry);
    world.OnLeftHome(family, worker);
}

bool CGameActionManager::OrdinaryPass(bool skipFirstWorkerEntries)
{
    for (const auto& entry : entries) {
        if (entry->IsAssigned() || FamilyOf(entry->kind) != WorkerFamily::Ordinary) continue;
        if (skipFirstWorkerEntries && entry->needsFirstWorker) continue;
        IOrderWorker* worker = world.FirstFree(WorkerFamily::Ordinary);
        if (!worker || (entry->needsFirstWorker && worker->GetWorkerType() != 0)) return false;
        const int job = OrdinaryJob(entry->kind);
        if (job < 0) {
            Xal::Info("Order of kind %d has no job; the order is dropped", entry->kind);
            // The erase invalidates the loop's iterators and the entry reference, so the pass has
            // to return straight after it.
            RemoveEntry(*entry->object);
            return false;
        }
        Assign(*entry, *worker, job, WorkerFamily::Ordinary);
        return true;
    }
    return false;
}

void CGameActionManager::ServeFamily(WorkerFamily family)
{
    for (const auto& entry : entries) {
        if (entry->IsAssigned() || FamilyOf(entry->kind) != family) continue;
        IOrderWorker* worker = world.FirstFree(family);
        if (!worker) return;
        const int job = family == WorkerFamily::Dwarf   ? kDwarfJob
                        : family == WorkerFamily::Taxer ? kTaxerJob
                        : entry->kind == 9              ? kValdorAttackJob
                                                        : kValdorJob;
        Assign(*entry, *worker, job, family);
        return;
    }
}

void CGameActionManager::Update()
{
    if (entries.empty()) return;
    // The first pass keeps strict queue order and stops at an order needing the first worker if
    // another type is offered. The second skips such orders so that they don't hold up the rest:
    // with A (first worker needed) before B (kind 5) and a type 1 worker free, pass one stops at A
    // and pass two gives B job 9.
    OrdinaryPass(false);
    OrdinaryPass(true);
    ServeFamily(WorkerFamily::Dwarf);
    ServeFamily(WorkerFamily::Taxer);
    ServeFamily(WorkerFamily::Valdor);
}

} // namespace velkar
