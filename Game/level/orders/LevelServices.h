#pragma once

#include "Game/level/orders/GameActionManager.h"
#include "Game/level/orders/OrderWorld.h"

#include <map>
#include <memory>
#include <string>

namespace Xal {
class CGraphicsObject;
}

namespace velkar {

class CBasePathObject;
class ILevelEconomy;
class IWorkerWorld;
class CPathOrderObject;
class CSceneVelkar;
class CWorker;
class CWorkerOrderHand;

// The level's order queue connected to the level's own road objects, workers, counters,
// goals and description panel, and the economy and worker world the level hands to its
// objects and workers. Owned by the level scene, so two levels alive at once never share them.
class CLevelServices : public IOrderWorld {
public:
    static constexpr const char* kArrowTexture = "images/hud/arrow_apply.png";
    static constexpr float kArrowScale = 0.5f;
    static constexpr int kArrowLayer = 5000;
    static constexpr float kArrowSeconds = 0.2f;
    // An arrow on a guardsman (order kind 9) rides on him at this offset.
    static constexpr float kPersonArrowY = 9.0f;

    // A test or tool may lend its own economy or worker world in place of the level's.
    explicit CLevelServices(CSceneVelkar& scene, ILevelEconomy* lentEconomy = nullptr,
                            IWorkerWorld* lentWorkerWorld = nullptr);
    ~CLevelServices() override;

    CSceneVelkar& Scene() const { return scene; }
    ILevelEconomy& Economy() const { return *economy; }
    IWorkerWorld& WorkerWorld() const { return *workerWorld; }

    // A road object of the level: the queue learns when a script removes it.
    void Track(CBasePathObject& object);
    // A click on object asks for work of kind; whether the order was accepted.
    bool PlaceOrder(CBasePathObject& object, int kind);
    bool IsQueued(const CBasePathObject& object) const;
    // The worker's job for its order is done or dropped: the order leaves the queue.
    void OrderDone(const CWorker& worker);
    // Drops orders on removed objects and hands waiting orders to free workers.
    void Update();

    const CGameActionManager& Orders() const { return orders; }
    int OrdersPlaced() const { return placed; }
    // Refused clicks by reason (see RefusalName).
    const std::map<std::string, int>& Refusals() const { return refusals; }
    static const char* RefusalName(OrderRefusal why);

    // IOrderWorld
    bool IsLevelFinished() const override;
    int GetGameMode() const override;
    bool IsGuardsmanOnRoad() const override;
    void PlaySound(const std::string& name) override;
    bool IsLocked(WorkerFamily family) const override;
    IOrderWorker* FirstFree(WorkerFamily family) override;
    int HomePoint(WorkerFamily family) const override;
    std::optional<std::vector<int>> CheckRoute(int home, IOrderObject& object) override;
    int PointType(int point) const override;
    bool HasBoat() const override;
    void Refuse(OrderRefusal why, IOrderObject& object, const std::vector<std::string>& missing) override;
    void ShowArrow(SOrderEntry& entry, int kind) override;
    void HideArrow(SOrderEntry& entry) override;

private:
    friend class CWorkerOrderHand;
    struct SArrow {
        Xal::CGraphicsObject* picture = nullptr;
        std::shared_ptr<const bool> alive;
    };

    CWorker* FirstOf(WorkerFamily family, bool freeOnly) const;
    CWorkerOrderHand& Hand(CWorker& worker);
    // A hand took an order: the worker's previous order, if any, is over.
    void OnJobStarted(CWorker& worker, CPathOrderObject& object);
    void DropRemovedObjects();
    // Forgets the hands, jobs and orders of workers a script removed.
    void DropRemovedWorkers();

    CSceneVelkar& scene;
    CGameActionManager orders;
    std::map<const CBasePathObject*, std::unique_ptr<CPathOrderObject>> objects;
    std::map<const CWorker*, std::unique_ptr<CWorkerOrderHand>> hands;
    std::map<const CWorker*, CPathOrderObject*> jobs;
    std::map<const SOrderEntry*, SArrow> arrows;
    std::map<std::string, int> refusals;
    int placed = 0;
    std::unique_ptr<ILevelEconomy> ownEconomy;
    std::unique_ptr<IWorkerWorld> ownWorkerWorld;
    ILevelEconomy* economy = nullptr;
    IWorkerWorld* workerWorld = nullptr;
};

} // namespace velkar
