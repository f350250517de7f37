#pragma once

#include "Game/level/Person.h"

namespace velkar {

// A person the player commands. Jobs, animations and voices come with the workers' own
// code; the level needs its type, whether it is locked away and where it walks.
class CWorker : public CPerson {
public:
    // Job states the level itself sets.
    enum Job { Free = 0, Hidden = 4, Celebrating = 20, Locked = 32 };

    explicit CWorker(std::string name = "Worker", CLevelRoads* roads = nullptr) : CPerson(std::move(name), roads) {}

    void SetType(int type) override { workerType = type; }
    virtual int GetWorkerType() const { return workerType; }

    int GetJob() const { return job; }
    void SetJob(int value) { job = value; }

private:
    int workerType = 0;
    int job = Free;
};

} // namespace velkar
