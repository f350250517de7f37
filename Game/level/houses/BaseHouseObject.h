#pragma once

#include "Game/level/objects/BasePathObject.h"

namespace Xal {
class CGraphicsObject;
class CParticleObject;
} // namespace Xal

namespace velkar {

// A road object the player builds (level 0 is a ruin or a building site), upgrades up to
// its maximum level and, for most kinds, collects goods from: each finished cycle leaves a
// product object on the road that a worker picks up, and the house waits until then.
// Each level has its own type name (resource id + "_" + level), so its own cost and yield.
class CBaseHouseObject : public CBasePathObject {
public:
    static constexpr float kWorkSeconds = 4.4f;
    static constexpr float kImageFadeSeconds = 0.4f;
    static constexpr const char* kReadyArt = "images/hud/ingame/house_build_ready.png";
    static constexpr const char* kUnreadyArt = "images/hud/ingame/house_build_unready.png";
    static constexpr const char* kLevelUpEffect = "xml/effects/level_up.xml";
    static constexpr const char* kSmokeEffect = "xml/effects/smoke.xml";
    static constexpr float kMarkerX = -30.0f;
    static constexpr int kMarkerLayer = 100;
    static constexpr int kLevelUpParticles = 200;
    static constexpr float kLevelUpOverImageSeconds = 0.4f;
    static constexpr float kProductSeconds = 0.5f;
    static constexpr int kProductLayerAbove = 5;
    // Production modes without automatic cycles.
    static constexpr int kNoProduction = 0;
    static constexpr int kScriptedProduction = 3;

    // folder: the house's art folder under "images/buildings/<climate>/".
    explicit CBaseHouseObject(const char* folder, int maxLevel = 1);
    ~CBaseHouseObject() override;

    std::string GetTypeName() const override;
    int GetOrderKind() const override;
    void OnClick() override;
    bool CheckRequirements(ResourceList* missing, bool checkOnly) override;
    void BeginTake() override;
    void Take() override;
    bool BlocksRoad() const override { return false; }
    bool DescribesLists() const override { return false; }
    // The cost of the repair (level 0) or of the upgrade, and what the house gives.
    void AddDescriptionLines(int& row) override;
    void LoadExtra(const pugi::xml_node& element) override;
    void Save(pugi::xml_node& element) const override;
    int Update() override;

    // Hands the waiting product's rewards out and takes it; nothing when none waits.
    virtual void FinishProduct();
    // level <- n (kept within 0..maxLevel); unless silent with sound, trophy and markers.
    virtual void SetLevelInternal(int n, bool silent);
    // A production cycle has ended without the booster that pays straight away.
    virtual void OnProductionReady();
    // The product was collected: the next cycle starts.
    virtual void RestartProduction();
    // A production cycle is under way (built, and its timer short of its time).
    bool IsCycleRunning() const { return level != 0 && productionTimer < productionTime; }
    // Ends a running production cycle at once (a booster); whether one was running.
    bool FinishCycleNow();
    // Plays the level-up burst over the whole picture (a booster's upgrade).
    void PlayLevelUpOverImage();

    // Scripts. SetLevel(n) alone is an audible level change.
    void SetMaxLevel(int value);
    void SetLevel(int n, bool silent = false);
    int GetLevel() const { return level; }
    int GetMaxLevel() const { return maxLevel; }

    // Shows the ready or the unready marker by whether the next level is affordable.
    void UpdateUpgradeMarker(bool animate);
    // The picture of level n.
    virtual std::string LevelImage(int n) const;
    // Every house of the current level, for refreshing their markers.
    static void RefreshAllMarkers();

    // The chimney's smoke: plays while a house with a chimney stands (level 1 and up).
    Xal::CParticleObject* Smoke() const { return smoke; }
    bool IsSmoking() const { return smoking; }

    CBasePathObject* GetProduct() const { return product; }
    // The goal the first build advances (0 for none) and the goods a cycle leaves ("" none).
    int GetGoalKind() const { return goalKind; }
    const std::string& GetGoodsType() const { return productType; }
    float GetProductionTime() const { return productionTime; }
    float GetProductionTimer() const { return productionTimer; }
    int GetProductionMode() const { return productionMode; }
    void SetProductionMode(int value) { productionMode = value; }
    const std::string& GetRepairScript() const { return repairScript; }
    Xal::CGraphicsObject* ReadyMarker() const { return readyMarker; }
    Xal::CGraphicsObject* UnreadyMarker() const { return unreadyMarker; }
    Xal::CGraphicsObject* Image() const { return image; }

protected:
    // What a finished cycle leaves on the road: the goods' type name, "" for none.
    virtual std::string ProductType() { return productType; }
    // Extra speed of the production clock (boosters).
    virtual float ProductionFactor() const { return 1.0f; }
    // The first build of the house (from level 0) is done.
    virtual void OnFirstBuild();
    // The art of the house, made once at load.
    virtual void MakeArt();
    // Sets the image of level n, at once or faded in over the old one.
    void ShowLevelArt(int n, bool fade);
    // The product is on the road: its figure shows.
    void ShowFigure(bool on);
    void RunRepairScript();
    void PlayLevelUp();
    // Starts or stops the chimney's smoke for the current level.
    void UpdateSmoke();

    const char* folder;
    std::string productType;
    std::string productSound;
    std::string figureArt;
    // Art replacing the product's own picture ("" keeps it).
    std::string productArt;
    int goalKind = 0;
    int level = 0;
    int maxLevel = 1;
    int productionMode = 1;
    float productionTime = 10.0f;
    float productionTimer = 0.0f;
    CBasePathObject* product = nullptr;
    std::string repairScript;
    Xal::CGraphicsObject* image = nullptr;
    Xal::CGraphicsObject* nextImage = nullptr;
    Xal::CGraphicsObject* readyMarker = nullptr;
    Xal::CGraphicsObject* unreadyMarker = nullptr;
    Xal::CGraphicsObject* figure = nullptr;
    Xal::CParticleObject* levelUp = nullptr;
    Xal::CParticleObject* smoke = nullptr;
    // Houses drawn with a smoking chimney; its top from the house's centre at level 1, and how
    // much higher it stands per level.
    bool hasChimney = false;
    Xal::Vector chimneyTop{25.0f, -42.0f, 0.0f};
    float chimneyRise = 7.0f;
    bool smoking = false;
    float markerPhase = 0.0f;
    float markerBaseY = 0.0f;
    // Seconds until the figure shows (positive) or hides (negative); 0: nothing pending.
    float figureDelay = 0.0f;
    int imageFade = -1;
    // The picture the house shows now ("" before the first).
    std::string shownArt;

private:
    void Produce(float seconds);
    void PayStraightAway();
    void PlaceProduct(const std::string& type);
    bool ready = false;
};

} // namespace velkar
