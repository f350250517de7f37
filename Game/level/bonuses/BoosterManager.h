#pragma once

#include "Engine/scene/BaseObject.h"
#include "Engine/scene/ObjectRef.h"

#include <map>
#include <string>

namespace Xal {
class CButtonObject;
class CGraphicsObject;
} // namespace Xal

namespace velkar {

class CSceneVelkar;

// The boosters the player wears ("Booster Manager", "g_BoostersManager"): which are worn and
// obtained on this level, their passive effects on road objects, and the booster bar, where
// each booster with a cooldown recharges and, clicked, runs its action or a timed effect.
class CGameBoosterManager : public Xal::CBaseObject {
public:
    static constexpr const char* kName = "Booster Manager";
    static constexpr const char* kFile = "xml/config/boosters.xml";
    static constexpr int kWearPlaces = 6;
    // Far more than any booster list needs; a larger count is a typing slip.
    static constexpr int kMaxBoosters = 64;
    // effectTime of an action usable once per level.
    static constexpr float kOncePerLevel = 999.0f;
    // The booster bar runs from x = 10 leftwards, a button every 60 units; unused buttons
    // wait out of sight.
    static constexpr float kFirstSlotX = 10.0f;
    static constexpr float kSlotStep = 60.0f;
    static constexpr float kParkedX = 900.0f;
    static constexpr int kSparkleSlots = 3;
    // The description panel of a booster: owner ids from 5000 on, above the button.
    static constexpr int kPanelOwnerBase = 5000;
    static constexpr float kPanelAbove = 30.0f;
    enum State { kCharging = 0, kReady = 1, kEffectRunning = 2, kUsedUp = 3 };

    struct SBooster {
        bool worn = false;
        bool obtained = false;
        int number = 0;
        std::string place;
        std::string name;
        int firstLevel = 0;
        float effect = 1.0f;
        float effectTime = 0.0f;
        float timer = 0.0f;
        float cooldown = 0.0f;
        Xal::CObjectRef<Xal::CButtonObject> button;
        Xal::CObjectRef<Xal::CGraphicsObject> filler;
        int state = kCharging;
        int slot = 0;
        bool hovered = false;
    };

    explicit CGameBoosterManager(CSceneVelkar& scene);

    int Update() override;

    virtual int GetBoosterCount() const { return count; }
    virtual void SetBoosterCount(int value) { count = value; }

    // Reads the booster list, finds the buttons and puts on what the profile wears.
    void InitForLevel(int level);
    // The bar's frame: hover descriptions and charge cycles.
    void Advance(float seconds);
    // The player's click on the booster's button.
    void Click(const std::string& name);
    void LayoutButtons();

    bool IsBoosterActive(const std::string& name) const;
    float GetBoosterEffect(const std::string& name) const;
    // Road objects whose costs depend on the booster read their lists again.
    void RefreshBoosterObjects(const std::string& name);

    // Scripts and the craft window.
    void WearBooster(const std::string& name);
    void UnwearBooster(const std::string& name);
    void ActivateBooster(const std::string& name);
    void ShowNewBooster(const std::string& name);

    const SBooster* FindBoosterByNumber(int number) const;
    const SBooster* Find(const std::string& name) const;
    const std::map<std::string, SBooster>& Boosters() const { return boosters; }
    // Clicks that ran a booster's action, for the playtester's report.
    int Uses() const { return uses; }
    // The index of a wear place in the profile's list of worn boosters.
    static int WearSlotIndex(const std::string& place);
    // The wear place index of a booster of the list, or -1 when the list has no such booster.
    static int WearSlotOf(const std::string& name);

    // What the booster actions did to walking and work while in effect.
    float WalkTimeFactor() const;
    float WorkFactor() const;
    bool WasPendantUsed() const { return pendantUsed; }

private:
    void ReadList();
    SBooster* Lookup(const std::string& name, const char* caller);
    void ShowReady(SBooster& booster, bool ready);
    void SparkleSlot(const SBooster& booster, bool steady);
    void SparkleSlotOff(const SBooster& booster);
    void Hover(SBooster& booster);
    void Charge(SBooster& booster, float seconds);
    void PutOnWornOfProfile();

    CSceneVelkar& scene;
    int count = 0;
    std::map<std::string, SBooster> boosters;
    bool pendantUsed = false;
    int uses = 0;
};

} // namespace velkar
