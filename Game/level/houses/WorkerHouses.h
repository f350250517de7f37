#pragma once

#include "Game/level/houses/BaseHouseObject.h"

#include <deque>
#include <vector>

namespace velkar {

class CWorker;

// The workers' home: each upgrade unlocks the next ordinary worker, whose face then shows
// on the house. Parachutes land at its parachute point. A main-house object that is not
// the main one is a one-time pick-up.
class CMainHouseObject : public CBaseHouseObject {
public:
    static constexpr int kMaxLevel = 4;
    static constexpr int kParachuteAmount = 8;
    static constexpr float kParachuteSeconds = 2.0f;
    static constexpr float kParachuteDrop = 420.0f;
    static constexpr const char* kParachuteArt = "images/misc/parachute.png";
    static constexpr const char* kAtHomeArt = "images/buildings/faces/at_home.png";

    CMainHouseObject();
    int GetOrderKind() const override;
    bool BlocksRoad() const override { return !isMain && !taken; }
    void LoadExtra(const pugi::xml_node& element) override;
    void Take() override;
    void AddDescriptionLines(int& row) override;

    // Scripts.
    void SetParachutePos(float x, float y);
    void AddParachuteQueue(const std::string& resource);
    // A parachute comes down at the parachute point (the booster that drops goods).
    void StartParachuteDrop();
    // The landing: the next queued name, else a random counter, gets the parachute's goods.
    void LandParachute();
    const std::deque<std::string>& ParachuteQueue() const { return parachuteQueue; }
    // Shows the faces of the workers who have been unlocked.
    void RefreshFaces();
    // The at-home lamp on an ordinary worker's face: lit when the worker comes home, out
    // while the worker is out on an order.
    void SetAtHome(int workerType, bool home);
    bool IsAtHome(int workerType) const;
    // Whether the lamp on that worker's face shows (the face shows and the worker is in).
    bool IsHomeMarkShown(int workerType) const;

private:
    CBasePathObject& ParachutePoint();
    std::vector<Xal::CGraphicsObject*> faces;
    std::vector<Xal::CGraphicsObject*> homeMarks;
    std::vector<bool> atHome = std::vector<bool>(4, true);
    std::deque<std::string> parachuteQueue;
    CBasePathObject* parachutePoint = nullptr;
};

// A house that makes workers of its own kind, locked until the house is built.
class CWorkerHouseObject : public CBaseHouseObject {
public:
    CWorkerHouseObject(const char* folder, int workerType, int count);
    void LoadExtra(const pugi::xml_node& element) override;
    const std::vector<CWorker*>& Residents() const { return residents; }
    // Lights the lamp on the face of every unlocked resident who is inside the house.
    void RefreshHomeMarks();
    bool IsHomeMarkShown(size_t resident) const;

protected:
    // How many of the residents the house's level has unlocked.
    virtual int UnlockedCount() const { return level >= 1 ? int(residents.size()) : 0; }
    void SetLevelInternal(int n, bool silent) override;
    void UnlockResidents();

    int workerType;
    int count;
    std::vector<CWorker*> residents;
    std::vector<Xal::CGraphicsObject*> faces;
    std::vector<Xal::CGraphicsObject*> homeMarks;
};

// A worker came home (home) or was sent out on an order: the lamp on its face follows, on
// the main house for the ordinary workers, on their own house for the others.
void ShowWorkerAtHome(CWorker& worker, bool home);

// The taxers' house: every level unlocks one more taxer.
class CTaxerHouseObject : public CWorkerHouseObject {
public:
    CTaxerHouseObject();

protected:
    int UnlockedCount() const override;
};

class CBarracksHouseObject : public CWorkerHouseObject {
public:
    CBarracksHouseObject();
};

class CBlacksmithHouseObject : public CWorkerHouseObject {
public:
    CBlacksmithHouseObject();
};

// The tavern has one picture per level for every climate; building always makes it level 1.
class CTavernHouseObject : public CBaseHouseObject {
public:
    CTavernHouseObject();
    std::string LevelImage(int n) const override;
    void Take() override;
};

} // namespace velkar
