#pragma once

#include "Engine/scene/BaseObject.h"
#include "Game/level/objects/ResourceCount.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Xal {
class CGraphicsObject;
class CSliderObject;
} // namespace Xal

namespace velkar {

class ILevelEconomy;

// Something that stands on a road point: an obstacle, a resource, a scripted object, a
// house. The level loader makes one per "object" element of the road file through the
// path-object factory; the families of objects override the virtual operations.
class CBasePathObject : public Xal::CBaseObject {
public:
    // What the object is, for the order queue and the road loader.
    enum Category { Ordinary = 0, GuardsmanHouse = 1, House = 2, MainHouse = 3, ValdorTarget = 4, Elevator = 5 };
    // What a worker does for an order on the object.
    enum OrderKind {
        kPickUp = 0, kTaxerCollect = 1, kCarryAway = 2, kClearGrass = 3, kBreakAndCarry = 4, kBuildOrRepair = 5,
        kDwarfRepair = 6, kReaperOrder = 7, kFishing = 8, kValdorGuardsman = 9, kValdorTower = 10, kTalk = 11,
        kTransport = 12, kNoWorker = 13, kNoOrder = -1,
    };
    static constexpr const char* kProgressBarScreen = "xml/screens/velkar/progress_bar.xml";
    static constexpr float kMarkerScale = 0.75f;
    static constexpr float kProgressScale = 0.27f;
    static constexpr int kProgressLayer = 15000;
    // The bar floats this far above the object's position.
    static constexpr float kProgressAbove = -55.0f;

    explicit CBasePathObject(std::string name = "UnnamedObject");
    ~CBasePathObject() override;

    void DispatchEvent(Xal::Event event, Xal::CBaseObject* sender) override;
    int Update() override;

    virtual std::string GetTypeName() const { return typeName; }
    virtual bool IsSpeedAffected() const { return speedAffected; }
    virtual void SetSpeedAffected(bool on) { speedAffected = on; }
    virtual void OnClick();
    virtual void BeginTake();
    virtual void PlayHitSound();
    virtual void Take();
    virtual void GiveRewards();
    // Whether route finding must treat the object's point as closed.
    virtual bool BlocksRoad() const { return !taken; }
    // The family's own attributes and art.
    virtual void LoadExtra(const pugi::xml_node&) {}
    virtual void Save(pugi::xml_node& element) const;
    // Whether the need list is affordable; pays it unless checkOnly; fills missing when not.
    virtual bool CheckRequirements(ResourceList* missing, bool checkOnly);
    // Extra rows of the description panel from row on; advances row.
    virtual void AddDescriptionLines(int&) {}
    virtual void SetClimate(const std::string& value) { climate = value; }
    virtual bool IsFixedSpeed() const { return fixedSpeed; }
    virtual void SetFixedSpeed(bool on) { fixedSpeed = on; }
    virtual bool GetOverrideObstacleCheck() const { return overrideObstacleCheck; }
    virtual void SetOverrideObstacleCheck(bool on) { overrideObstacleCheck = on; }
    // Every stock entry is used up.
    virtual void OnDepleted() {}
    // The order an order on the object places; kNoOrder for objects the player cannot order.
    virtual int GetOrderKind() const { return kNoOrder; }
    // The worker's working time on the object, in seconds (0: no timed work).
    virtual float GetWorkDuration() const { return workDuration; }
    // Whether the description lists its give, need and stock rows (houses describe themselves).
    virtual bool DescribesLists() const { return true; }

    // Reads the attributes every object has ("point", "x", "y", "sx"/"sy", "angle", the
    // scripts), reads the requirement lists, runs the init script and then LoadExtra.
    void Load(const pugi::xml_node& element);
    // Re-reads need, give (unless supplied) and stock for the current type name.
    void UpdateRequirements();
    // Gives back what an order paid (the order was cancelled).
    void Refund();
    // Starts the work timer and its bar.
    void StartWork(float seconds);
    float GetWorkRemaining() const { return workRemaining; }
    float GetProgress() const { return workTotal > 0.0f ? 1.0f - workRemaining / workTotal : 0.0f; }

    void Focus();
    void Unfocus();
    // The level's description panel, if there is a level.
    static class CObjectDescriptionManager* DescriptionPanel();
    // The object under the mouse, if any.
    static CBasePathObject* Focused();
    // Keeps a tween's id so that the tween is cancelled with the object.
    void Track(int tweenId) { tweens.push_back(tweenId); }
    // Which marker shows: "Selection", "SelectionDisabled" or "SelectionCondition", or none.
    std::string VisibleMarker() const;
    // Fills the description panel with the object's title, info line and lists.
    void Describe();

    // The economy of the level the object lives in (counters, goals, orders), handed over by
    // whoever makes the object; without one the object keeps a stand-in of its own.
    void SetEconomy(ILevelEconomy* value) { economy = value; }
    ILevelEconomy& Economy() const;

    void SetResourceId(const std::string& name) { typeName = name; }
    const std::string& GetResourceId() const { return typeName; }
    int GetPoint() const { return point; }
    void SetPoint(int index) { point = index; }
    int GetCategory() const { return category; }
    // The level's main house (its home point starts every route of the workers).
    bool IsMain() const { return isMain; }
    bool IsTaken() const { return taken; }
    // Taken: not clickable, disabled; not taken: clickable again.
    void SetTaked(bool on);
    bool IsBeingTaken() const { return beingTaken; }
    void SetBeingTaken(bool on) { beingTaken = on; }
    const std::string& GetClimate() const { return climate; }
    void SetHitSound(const std::string& sound) { hitSound = sound; }
    const std::string& GetHitSound() const { return hitSound; }
    void SetInfoString(const std::string& key) { infoString = key; }
    const std::string& GetInfoString() const { return infoString; }
    // Named actions: "take_action" runs when the job is done. Unknown names are reported.
    void SetNamedAction(const std::string& name, std::function<void()> action);
    bool RunAction(const std::string& name);
    // A give list from the creator; the configuration's is not read then.
    void SupplyGiveList(ResourceList list);

    const ResourceList& GetNeed() const { return need; }
    const ResourceList& GetGive() const { return give; }
    const ResourceList& GetStock() const { return stock; }
    // Where the order queue keeps its entry for the object.
    void* orderEntry = nullptr;

protected:
    // A picture child, hidden when the file is missing (the loader reported it).
    Xal::CGraphicsObject* AddImage(const std::string& name, const std::string& texture);
    // The hit area follows the art: size w x h around the position.
    void SetArtSize(float width, float height);
    // The scene's climate, or "summer" without a scene.
    static std::string SceneClimate();
    static void PlaySound(const std::string& name);
    // Done with the focus (taken or started).
    void DropFocus();
    void ShowMarkers(const char* which);

    std::string typeName;
    int point = 0;
    int category = Ordinary;
    bool isMain = false;
    bool taken = false;
    bool beingTaken = false;
    bool focused = false;
    bool speedAffected = true;
    bool fixedSpeed = false;
    bool overrideObstacleCheck = false;
    bool giveSupplied = false;
    float workDuration = 0.0f;
    float workRemaining = 0.0f;
    float workTotal = 0.0f;
    std::string climate;
    std::string infoString;
    std::string hitSound;
    std::string initScript;
    std::string beginTakeScript;
    std::string takeScript;
    ResourceList need;
    ResourceList give;
    ResourceList stock;
    std::map<std::string, std::function<void()>> namedActions;
    Xal::CGraphicsObject* markers[3] = {};
    Xal::CSliderObject* progressBar = nullptr;
    std::vector<int> tweens;
    ILevelEconomy* economy = nullptr;
    mutable std::unique_ptr<ILevelEconomy> ownEconomy;

    // Runs Lua code with the object as "this"; empty code never runs.
    void RunScript(const std::string& code);
};

} // namespace velkar
