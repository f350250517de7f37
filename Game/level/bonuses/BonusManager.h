#pragma once

#include "Engine/scene/BaseObject.h"
#include "Engine/scene/ObjectRef.h"

#include <array>
#include <string>

namespace Xal {
class CButtonObject;
class CParticleObject;
class CSliderObject;
} // namespace Xal

namespace velkar {

class CSceneVelkar;

// The bonus bar of the level's HUD ("Bonus Manager"): the bar fills with play time; each of
// up to three bonuses becomes available when the bar reaches its share, and spending it
// takes that share off the bar and starts its effect for a while: the first makes walking
// faster, the second work, the third stops the level clocks.
class CGameBonusManager : public Xal::CBaseObject {
public:
    static constexpr const char* kName = "Bonus Manager";
    static constexpr const char* kLevelsFile = "xml/config/bonuses_levels.xml";
    static constexpr int kBonusCount = 3;
    enum Kind { kFasterWalking = 0, kFasterWork = 1, kTimeStop = 2 };
    enum State { kAbsent = 0, kCharging = 1, kAvailable = 2, kActive = 3 };

    struct SBonus {
        int state = kAbsent;
        float remaining = 0.0f;
        float workTime = 0.0f;
        float percent = 1.0f;
        float effect = 1.0f;
        Xal::CObjectRef<Xal::CButtonObject> button;
        Xal::CObjectRef<Xal::CBaseObject> icon;
        Xal::CObjectRef<Xal::CBaseObject> iconNotReady;
        Xal::CObjectRef<Xal::CParticleObject> sparkles;
    };

    // The scene holds the HUD elements; the bar stands still while it is paused.
    explicit CGameBonusManager(CSceneVelkar& scene);

    int Update() override;

    virtual float GetFillTime() const { return fillTime; }
    virtual void SetFillTime(float value);
    virtual float GetFill() const { return fill; }
    virtual void SetFill(float value);

    // Reads the level's bonus set and places the buttons along the bar.
    void SetUp(int level);
    // The bar advanced by seconds of play, and the bonuses' states after it.
    void Advance(float seconds);
    // The player's click on bonus i.
    void Click(int index);

    const SBonus& Bonus(int index) const { return bonuses[size_t(index)]; }
    bool IsActive(int index) const { return bonuses[size_t(index)].state == kActive; }
    // What the active bonuses do to the level: factors on walking time and on work speed,
    // and whether the level clocks stand still.
    float WalkTimeFactor() const;
    float WorkFactor() const;
    bool IsTimeStopped() const { return IsActive(kTimeStop); }
    // Bonuses spent on this level, for the playtester's report.
    int Spent() const { return spent; }

    // The set file of a level: "xml/config/bonuses_" + its set name + ".xml", or "" for a
    // level without a set.
    static std::string SetFile(int level);

private:
    void ReadSet(const std::string& file);
    void ShowUsable(SBonus& bonus, bool usable);
    void ShowUnusableIfShort(SBonus& bonus);

    CSceneVelkar& scene;
    float fillTime = 0.0f;
    float fill = 0.0f;
    int spent = 0;
    std::array<SBonus, kBonusCount> bonuses;
    Xal::CObjectRef<Xal::CSliderObject> slider;
};

} // namespace velkar
