#pragma once

// The level's road objects and workers as the order queue sees them.

#include "Game/level/orders/OrderWorld.h"
#include "Game/level/objects/ResourceCount.h"

#include <memory>

namespace velkar {

class CBasePathObject;
class CLevelServices;
class CWorker;

class CPathOrderObject : public IOrderObject {
public:
    explicit CPathOrderObject(CBasePathObject& object);

    int GetPoint() const override;
    bool CheckRequirements(std::vector<std::string>& missing, bool pay) override;
    void Refund() override;
    void RunOwnClick() override;

    // False once a script removed the object.
    bool IsAlive() const;
    CBasePathObject& Object() const { return object; }
    // What the last refused check lacked, with counts, for the description panel.
    const ResourceList& LastMissing() const { return lastMissing; }

private:
    CBasePathObject& object;
    std::shared_ptr<const bool> alive;
    ResourceList lastMissing;
};

class CWorkerOrderHand : public IOrderWorker {
public:
    CWorkerOrderHand(CWorker& worker, CLevelServices& services);

    int GetWorkerType() const override;
    void SpeakVoice() override;
    void StartJob(int job, IOrderObject& target, SOrderEntry& entry) override;

    CWorker& Worker() const { return worker; }
    // False once a script removed the worker (with its layer, say).
    bool IsAlive() const { return *alive; }

private:
    CWorker& worker;
    CLevelServices& services;
    std::shared_ptr<const bool> alive;
};

} // namespace velkar
