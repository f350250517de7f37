#pragma once

#include "Game/level/orders/OrderWorld.h"

#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace velkar {

// One queued order.
struct SOrderEntry {
    IOrderObject* object = nullptr;
    IOrderWorker* worker = nullptr; // once assigned
    std::vector<int> route;         // checked when the order was placed
    int kind = 0;
    bool needsFirstWorker = false;
    bool IsAssigned() const { return worker != nullptr; }
};

// "ActionManager": checks every click on a road object, takes its cost, queues it and
// hands queued orders to free workers one at a time, first in, first out.
class CGameActionManager {
public:
    // Orders run by the object itself, without a worker.
    static constexpr int kOwnClickKind = 13;

    explicit CGameActionManager(IOrderWorld& world) : world(world) {}

    // A click on object asking for work of kind; whether it was accepted.
    bool AddAction(IOrderObject& object, int kind);
    bool IsQueued(const IOrderObject& object) const { return Find(object) != nullptr; }
    // The work of the object's entry is done, or the object is gone: the entry goes.
    void RemoveEntry(const IOrderObject& object);
    // Hands waiting orders to free workers.
    void Update();

    const std::deque<std::unique_ptr<SOrderEntry>>& Entries() const { return entries; }
    // What the last refused order lacked.
    const std::vector<std::string>& Missing() const { return missing; }

    static WorkerFamily FamilyOf(int kind);
    // The job an ordinary worker takes for an order kind, or -1.
    static int OrdinaryJob(int kind);

private:
    SOrderEntry* Find(const IOrderObject& object) const;
    bool Refuse(OrderRefusal why, IOrderObject& object);
    void Assign(SOrderEntry& entry, IOrderWorker& worker, int job, WorkerFamily family);
    bool OrdinaryPass(bool skipFirstWorkerEntries);
    void ServeFamily(WorkerFamily family);

    IOrderWorld& world;
    std::deque<std::unique_ptr<SOrderEntry>> entries;
    std::vector<std::string> missing;
};

} // namespace velkar
