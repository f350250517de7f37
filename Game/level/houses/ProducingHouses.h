#pragma once

#include "Game/level/houses/BaseHouseObject.h"

#include <deque>
#include <vector>

namespace velkar {

class CWorker;

// Houses whose cycles leave goods on the road for a worker to collect.
class CBakeryHouseObject : public CBaseHouseObject {
public:
    CBakeryHouseObject();

protected:
    // "necklace" doubles the speed of a built bakery that nobody is building.
    float ProductionFactor() const override;
};

class CSawmillHouseObject : public CBaseHouseObject {
public:
    CSawmillHouseObject();
    void LoadExtra(const pugi::xml_node& element) override;

protected:
    void OnFirstBuild() override;

private:
    Xal::CGraphicsObject* base = nullptr;
};

class CStoneMineHouseObject : public CBaseHouseObject {
public:
    CStoneMineHouseObject();
    // "belt" makes the mine's levels cost and yield their "_booster" entries.
    std::string GetTypeName() const override;
};

class CIronMineHouseObject : public CBaseHouseObject {
public:
    CIronMineHouseObject();
};

class CGoldMineHouseObject : public CBaseHouseObject {
public:
    CGoldMineHouseObject();
};

// Sells goods: each cycle the next type name of its queue, or one of its list at random.
class CMarketHouseObject : public CBaseHouseObject {
public:
    CMarketHouseObject();
    void AddResourceToQueue(const std::string& typeName);
    const std::deque<std::string>& Queue() const { return queue; }

protected:
    std::string ProductType() override;

private:
    std::deque<std::string> queue;
    std::vector<std::string> products;
};

// Pays gold; a thief of the level may run off with it before a worker collects it.
class CTaxHouseObject : public CBaseHouseObject {
public:
    // The thief's hints: his first point, any other; shown this long after he sets off.
    static constexpr int kFirstPointHint = 32;
    static constexpr int kOtherPointHint = 33;
    static constexpr float kHintDelay = 1.0f;

    CTaxHouseObject();
    void LoadExtra(const pugi::xml_node& element) override;
    void RestartProduction() override;
    int Update() override;
    CWorker* Thief() const { return thief; }
    // The thief points in the order the thief tries them: as registered, shuffled once
    // either hint has been shown.
    std::vector<size_t> ThiefPointOrder() const;

protected:
    void OnFirstBuild() override;
    void OnProductionReady() override;

private:
    void SendThief();
    CWorker* thief = nullptr;
    // The hint asked for when the delay runs out (0: none pending).
    int pendingHint = 0;
    float hintDelay = 0.0f;
};

} // namespace velkar
