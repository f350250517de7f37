#pragma once

#include "Engine/scene/BaseScene.h"
#include "Engine/scene/ObjectRef.h"
#include "Game/level/roads/LevelRoads.h"
#include "Game/level/roads/PathMarkers.h"

#include <deque>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Xal {
class CSliderObject;
}

namespace velkar {

class CBasePathObject;
class CGameBonusManager;
class CGameBoosterManager;
class CGameInventory;
class CGameLuaHelper;
class CGameResourcesManager;
class CGameTasks;
class CLevelServices;
class CWorker;
class ILevelEconomy;
class ITutorialHints;
class IWorkerWorld;

// The total play time of the level being played, in seconds: reset when the player starts
// the level, shown by "level_time_label".
float& LevelPlayTime();

// The scene every level is played in ("scene_game"): loads a level's configuration, HUD,
// art and road file, runs the level clock and the start sequence, and routes the player's
// clicks and keys. The one being shown is reachable as Current().
class CSceneVelkar : public Xal::CBaseScene {
public:
    static constexpr int kLastLevel = 45;
    // The time limit of a level whose script sets none, in seconds.
    static constexpr float kDefaultLevelTime = 100.0f;
    // Extra seconds "SetLevelTime" grants: early levels get more.
    static constexpr int kLastGenerousLevel = 12;
    static constexpr float kGenerousExtraTime = 90.0f;
    static constexpr float kExtraTime = 85.0f;
    static constexpr const char* kHudScreen = "xml/screens/velkar/velkar.xml";

    explicit CSceneVelkar(std::string name = "scene_game");
    ~CSceneVelkar() override;

    // The level scene being shown, or none.
    static CSceneVelkar* Current();

    void OnShow() override;
    void DispatchEvent(Xal::Event event, Xal::CBaseObject* sender) override;
    int Update() override;
    int Draw() override;
    int OnMouseMove() override;
    int OnMouseDown(int button) override;
    int OnMouseUp(int button) override;
    int OnKeyUp(int key) override;
    void OnDeviceRestored() override;

    virtual Xal::CBaseObject* GetBonusManager() const { return bonusManager; }
    virtual void SetBonusManager(Xal::CBaseObject* value) { bonusManager = value; }
    virtual void OnLevelEvent(int) {}
    virtual float GetLevelTime() const { return levelTime; }
    virtual void SetLevelTime(float value) { levelTime = value; }
    virtual Xal::CSliderObject* GetTimeSlider() const { return timeSlider; }
    virtual void SetTimeSlider(Xal::CBaseObject* value);
    virtual int GetLevel() const { return level; }
    virtual void SetLevel(int value) { level = value; }
    virtual bool IsPaused() const { return paused; }
    virtual void SetPaused(bool value) { paused = value; }
    virtual Xal::CBaseObject* GetTutorial() const { return tutorial; }
    virtual void SetTutorial(Xal::CBaseObject* value) { tutorial = value; }
    virtual Xal::CBaseObject* GetGameUpdater() const { return gameUpdater; }
    virtual void SetGameUpdater(Xal::CBaseObject* value) { gameUpdater = value; }
    virtual bool IsClicksBlocked() const { return clicksBlocked; }
    virtual void SetClicksBlocked(bool value) { clicksBlocked = value; }
    virtual const std::string& GetClimate() const { return climate; }
    virtual void SetClimate(const std::string& value) { climate = value; }

    // Builds the level "level" names inside this scene, replacing whatever was there.
    void LoadLevel();
    // The road graph, the objects and the workers of the level file.
    void LoadRoadFile();
    // Shows the "click to start" label and waits for a click on "click_catcher".
    void ShowStartLabel();
    // The player's click on "click_catcher": the level runs.
    void StartLevel();

    // 1 to 3 stars for the time used so far.
    int StarRating() const;
    void ShowWinWindow();
    void GoToMap();
    void NextLevel();
    // The last goal is done: the level clock stops and the workers walk to the end point.
    void StartLevelEnd();
    bool IsEndWalkPending() const { return endWalkPending; }
    // Whether a modal window over the level (pause, new trophy) holds its clocks and orders.
    bool IsHeldByWindow() const;
    // Restarts the level after the next draw pass.
    void RequestRestart() { restartRequested = true; }
    // Set by a worker when the last goal is reached; the next update opens the win window.
    void SetWinPending() { winPending = true; }
    // Whether the configuration turns the cheat keys on ("cheats").
    bool Cheats() const;

    // Scripts: the time limit from a level script, and the level's end point.
    void SetLevelTimeFromScript(float seconds);
    void RegisterEndPoint(int point) { endPoint = point; }
    // Points scripts hand to the thief (by name) and to tired workers (in order), and the
    // craft recipes a level unlocks.
    void AddThiefPoint(const GamePoint& point, const std::string& name) { thiefPoints.emplace_back(point, name); }
    void RemoveThiefPoint(const std::string& name);
    const std::vector<std::pair<GamePoint, std::string>>& ThiefPoints() const { return thiefPoints; }
    void AddTiredPoint(const GamePoint& point) { tiredPoints.push_back(point); }
    // Houses a guardsman is walking to or kicking (compared only, never followed).
    std::vector<const CBasePathObject*>& HousesUnderAttack() { return housesUnderAttack; }
    std::deque<GamePoint>& TiredPoints() { return tiredPoints; }
    void UnlockCraft(const std::string& recipe) { unlockedCrafts.push_back(recipe); }
    const std::vector<std::string>& UnlockedCrafts() const { return unlockedCrafts; }
    // Items made in the craft window on this level.
    void NoteCrafted() { ++craftedItems; }
    int CraftedItems() const { return craftedItems; }

    // Routing (see CLevelRoads) and the preview of the last blocked route.
    std::vector<int> FindPath(int from, int to) { return roads.FindPath(from, to); }
    void ShowBlockedRoute();
    CLevelRoads& Roads() { return roads; }
    // Whether the road file loaded a point of that id (for objects below the roads' layer).
    bool HasRoadPoint(int id) const;
    CPathMarkers& PathMarkers() { return pathMarkers; }
    // Factor on a walking segment's time for persons that accept speed changes, and on the
    // speed of work, from the bonuses and boosters in effect; whether the clocks stand still.
    float WalkTimeFactor() const;
    float WorkFactor() const;
    bool IsTimeStopped() const;
    // The level's bonus bar and boosters, or none before a level is loaded.
    CGameBonusManager* Bonuses() const;
    CGameBoosterManager* Boosters() const { return boosterManager; }
    // The items collected on this level, or none before a level is loaded.
    CGameInventory* Inventory() const { return inventory.get(); }

    float GetElapsedTime() const { return elapsedTime; }
    void SetElapsedTime(float value) { elapsedTime = value; }
    bool IsLevelFinished() const { return levelFinished; }
    bool IsWaitingForStart() const { return waitingForStart; }
    int GetEndPoint() const { return endPoint; }
    const std::string& GetStartupScript() const { return startupScript; }
    Xal::CBaseObject* GetSortable() const { return sortable; }
    // The level's workers that still live (a script may have removed some with their layer).
    const std::vector<CWorker*>& Workers() const;
    // A worker a house made (dwarf, taxers, valdors, thief) joins the level's workers.
    void AdoptWorker(CWorker* worker);
    const std::vector<CBasePathObject*>& Objects() const { return roads.LiveObjects(); }
    // An object of the level: the file's block routes; those that appear during play (goods,
    // crops) do not. The player can order both.
    void AddRoadObject(CBasePathObject& object, bool fromLevelFile = false);
    CBasePathObject* GetMainHouse() const { return mainHouse; }
    CGameLuaHelper* GetScriptHelper() const { return scriptHelper.get(); }
    // The tutorial's hints, or none before a level is loaded.
    ITutorialHints* TutorialHints() const;
    // Whether the order queue holds an order on the object.
    bool IsOrdered(const CBasePathObject& object) const;
    CGameTasks* GetGameTasks() const { return tasks; }
    CGameResourcesManager* GetResources() const { return resources; }
    // The order queue and the seams of the level being played, or none.
    CLevelServices* GetServices() const { return services.get(); }
    // The economy the level's objects use and the world its persons walk in, or none before
    // a level is loaded.
    ILevelEconomy* GetEconomy() const;
    IWorkerWorld* GetWorkerWorld() const;
    // Levels loaded from now on in this scene use these in place of their own (tests).
    void LendServices(ILevelEconomy* economy, IWorkerWorld* workerWorld)
    {
        lentEconomy = economy;
        lentWorkerWorld = workerWorld;
    }

    // The level's own tune and ambience, from the start (also after a minigame's tune).
    void StartLevelMusic();

private:
    void ReadClimate();
    void ResetLevelTrophies();
    void BuildManagers();
    void LoadLevelArt();
    void LoadObjects(const pugi::xml_node& document, const std::string& path);
    void CreateWorkers();
    // A level whose main house is not an object of the game yet: its workers live on its point.
    void HomeWorkersAt(int point, bool report = true);
    void ForgetLevel();
    void SendWorkersToTheEnd();
    void AdvanceClocks(float dt);
    void ShowClock();
    void OnClick(const std::string& element);
    void HandleCheatKey(int key);
    void HandleHeldCheatKeys();
    void RestartNow();
    void ChangeLevel(int value);
    bool HasOpenWindow(const char* name) const;

    static CSceneVelkar* current;

    int level = 1;
    float levelTime = kDefaultLevelTime;
    float elapsedTime = 0.0f;
    Xal::CObjectRef<Xal::CSliderObject> timeSlider;
    std::string climate;
    std::string startupScript;
    bool paused = true;
    bool clicksBlocked = false;
    bool levelFinished = false;
    bool waitingForStart = false;
    bool restartRequested = false;
    bool winPending = false;
    bool endWalkPending = false;
    bool homed = false; // the workers were given a home point
    int endPoint = -1;
    float startTimer = 0.0f;
    float minuteTimer = 0.0f;

    // Children a script may remove: each reads as null once it is gone.
    Xal::CObjectRef<Xal::CBaseObject> bonusManager;
    Xal::CObjectRef<CGameBoosterManager> boosterManager;
    Xal::CObjectRef<Xal::CBaseObject> tutorial;
    Xal::CObjectRef<Xal::CBaseObject> gameUpdater;
    Xal::CObjectRef<Xal::CBaseObject> pausable;
    Xal::CObjectRef<Xal::CBaseObject> sortable;
    std::unique_ptr<CGameLuaHelper> scriptHelper;
    Xal::CObjectRef<CGameTasks> tasks;                // child of the scene
    Xal::CObjectRef<CGameResourcesManager> resources; // child of the scene
    std::unique_ptr<CLevelServices> services;
    std::unique_ptr<CGameInventory> inventory;
    ILevelEconomy* lentEconomy = nullptr;
    IWorkerWorld* lentWorkerWorld = nullptr;

    CLevelRoads roads;
    // Children of "sortable"; the list is pruned of the deleted when read.
    std::vector<Xal::CObjectRef<CWorker>> workerRefs;
    mutable std::vector<CWorker*> workers;
    Xal::CObjectRef<CBasePathObject> mainHouse;
    CPathMarkers pathMarkers;
    std::vector<std::pair<GamePoint, std::string>> thiefPoints;
    std::deque<GamePoint> tiredPoints;
    std::vector<const CBasePathObject*> housesUnderAttack;
    std::vector<std::string> unlockedCrafts;
    int craftedItems = 0;
};

} // namespace velkar
