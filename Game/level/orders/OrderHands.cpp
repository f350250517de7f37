/*
 * Lets the order queue use a road object and a worker through small wrappers, each holding a bare
 * reference and a life flag. StartJob joins the two: it reports the job to CLevelServices, then
 * sends the worker off.
 */
#include "Game/level/orders/OrderHands.h"

#include "Game/level/objects/BasePathObject.h"
#include "Game/level/orders/LevelServices.h"
#include "Game/level/workers/Worker.h"
#include "Game/level/houses/WorkerHouses.h"

namespace velkar {

CPathOrderObject::CPathOrderObject(CBasePathObject& object) : object(object), alive(object.LifeSignal().Watch()) {}

// The flag is tested first, because IsDestroyed may only be called while the object still exists.
bool CPathOrderObject::IsAlive() const { return *alive && !object.IsDestroyed(); }

int CPathOrderObject::GetPoint() const { return IsAlive() ? object.GetPoint() : -1; }

bool CPathOrderObject::CheckRequirements(std::vector<std::string>& missing, bool pay)
{
    lastMissing.clear();
    if (!IsAlive()) return false;
    // The flag passed is the reverse of pay, so pay = false only checks.
    if (object.CheckRequirements(&lastMissing, !pay)) return true;
    // Entries with a count of 0 or less stay in lastMissing but add no name.
    for (const SResourceCount& entry : lastMissing)
        if (entry.count > 0) missing.push_back(entry.name);
    return false;
}

void CPathOrderObject::Refund()
{
    if (IsAlive()) object.Refund();
}

void CPathOrderObject::RunOwnClick()
{
    // The click itself is the job.
    if (!IsAlive()) return;
    object.BeginTake();
    object.Take();
    object.GiveRewards();
}

CWorkerOrderHand::CWorkerOrderHand(CWorker& worker, CLevelServices& services)
    : worker(worker), services(services), alive(worker.LifeSignal().Watch())
{
}

int CWorkerOrderHand::GetWorkerType() const { return worker.GetWorkerType(); }

void CWorkerOrderHand::SpeakVoice() { worker.SayOrderVoice(); }

void CWorkerOrderHand::StartJob(int job, IOrderObject& target, SOrderEntry&)
{
    auto& object = static_cast<CPathOrderObject&>(target);
    // Reported first, so the worker's previous order is closed before its target changes.
    services.OnJobStarted(worker, object);
    worker.SetTarget(&object.Object());
    worker.SetJob(job);
    ShowWorkerAtHome(worker, false);
    worker.GoToPoint(object.GetPoint());
}

} // namespace velkar
