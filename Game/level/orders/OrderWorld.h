#pragma once

// What the order queue needs of the level's objects, workers and windows. The level
// connects these to its road objects, workers and description panel; tests use fakes.

#include <optional>
#include <string>
#include <vector>

namespace velkar {

struct SOrderEntry;

// Who carries an order out.
enum class WorkerFamily { Ordinary, Dwarf, Taxer, Valdor };

// Why an order is refused; the level shows the matching description or message.
enum class OrderRefusal {
    RoadBlockedByPerson,
    NoDwarf,
    NoTaxer,
    NoValdor,
    PathBlocked,
    BoatNeeded,
    NoVictoria,
    NoFreeWorker,
    MissingRequirements,
};

// The localised message key of a refusal shown as a plain message, or "" for the ones the
// description panel shows.
const char* RefusalMessageKey(OrderRefusal why);

class IOrderObject {
public:
    virtual ~IOrderObject() = default;
    virtual int GetPoint() const = 0;
    // Lists what is missing; with pay, takes the cost when nothing is.
    virtual bool CheckRequirements(std::vector<std::string>& missing, bool pay) = 0;
    // Gives back what CheckRequirements took.
    virtual void Refund() = 0;
    // The object's own reaction to a click that needs no worker.
    virtual void RunOwnClick() {}
};

class IOrderWorker {
public:
    virtual ~IOrderWorker() = default;
    virtual int GetWorkerType() const = 0;
    virtual void SpeakVoice() {}
    // Sets the job, target and entry, routes from the worker's point to the object's
    // point and starts walking.
    virtual void StartJob(int job, IOrderObject& target, SOrderEntry& entry) = 0;
};

class IOrderWorld {
public:
    virtual ~IOrderWorld() = default;
    virtual bool IsLevelFinished() const = 0;
    virtual int GetGameMode() const = 0;
    virtual bool IsGuardsmanOnRoad() const { return false; }
    virtual void PlaySound(const std::string&) {}
    // The first worker of the family is locked away (the family cannot take orders yet).
    virtual bool IsLocked(WorkerFamily) const { return false; }
    // The first free worker of the family (for the dwarf: free and not busy), or none.
    virtual IOrderWorker* FirstFree(WorkerFamily) = 0;
    virtual int HomePoint(WorkerFamily) const = 0;
    // The route from home to the object, or none (the level then shows the blocked route).
    virtual std::optional<std::vector<int>> CheckRoute(int home, IOrderObject& object) = 0;
    virtual int PointType(int point) const { (void)point; return 0; }
    virtual bool HasBoat() const { return false; }
    virtual void Refuse(OrderRefusal, IOrderObject&, const std::vector<std::string>& missing) { (void)missing; }
    virtual void ShowArrow(SOrderEntry&, int kind) { (void)kind; }
    virtual void HideArrow(SOrderEntry&) {}
    // An ordinary worker left the main house; the taxers' house after a taxer left.
    virtual void OnLeftHome(WorkerFamily, IOrderWorker&) {}
};

} // namespace velkar
