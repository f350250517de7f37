#pragma once

#include "Game/level/objects/BasePathObject.h"

namespace Xal {
class CClip;
class CGraphicsObject;
class CParticleObject;
} // namespace Xal

namespace velkar {

// Something in the way: it blocks its point until a worker clears it. Most count toward
// the goal of clearing the road (one more obstacle at load, one cleared on Take).
class CObstacleObject : public CBasePathObject {
public:
    struct SInfo {
        int order = kBreakAndCarry;
        const char* hitSound = "game_hit_pick_stone";
        // The booster that selects the "_booster" requirement entry, if any.
        const char* booster = nullptr;
        bool countsForGoal = true;
        float workSeconds = 0.0f;
    };
    explicit CObstacleObject(SInfo info) : info(info) {}

    std::string GetTypeName() const override;
    void PlayHitSound() override;
    void Take() override;
    void LoadExtra(const pugi::xml_node& element) override;
    int GetOrderKind() const override { return info.order; }
    // The booster change re-reads the lists of boulders, cobbles and the like, not of rocks.
    virtual bool RereadsOnBoosterChange() const { return info.booster != nullptr; }

protected:
    // The family's art, after the common attributes.
    virtual void BuildArt(const pugi::xml_node&) {}
    SInfo info;
};

// An obstacle drawn by the clips "Idle" (standing) and "Carry" (being cleared) of a clip
// file per climate; the work lasts as long as "Carry".
class CClipObstacleObject : public CObstacleObject {
public:
    CClipObstacleObject(const char* artName, SInfo info) : CObstacleObject(info), artName(artName) {}
    void BeginTake() override;
    void Take() override;
    // The clip file of this climate.
    virtual std::string ArtFile() const;

protected:
    void BuildArt(const pugi::xml_node&) override;
    const char* artName;
    Xal::CClip* idle = nullptr;
    Xal::CClip* carry = nullptr;
};

// Fallback work time of a clip obstacle whose "Carry" clip is missing or empty.
constexpr float kFallbackWorkSeconds = 4.0f;

class CBoulderObject : public CClipObstacleObject {
public:
    CBoulderObject() : CClipObstacleObject("boulder", {kBreakAndCarry, "game_hit_pick_stone", "shoulder_bag", true, 0.0f}) {}
};
class CBoulderGoldObject : public CClipObstacleObject {
public:
    CBoulderGoldObject() : CClipObstacleObject("boulder_gold", {kBreakAndCarry, "game_hit_pick_stone", nullptr, true, 0.0f}) {}
};
class CBoulderIronObject : public CClipObstacleObject {
public:
    CBoulderIronObject() : CClipObstacleObject("boulder_iron", {kBreakAndCarry, "game_hit_pick_stone", nullptr, true, 0.0f}) {}
};
class CCobbleObject : public CClipObstacleObject {
public:
    CCobbleObject() : CClipObstacleObject("cobble", {kBreakAndCarry, "game_hit_pick_stone", "shoulder_bag", true, 0.0f}) {}
};
class CDeadTreeObject : public CClipObstacleObject {
public:
    CDeadTreeObject() : CClipObstacleObject("dead_tree", {kBreakAndCarry, "game_hit_pick_wood", "gloves", true, 0.0f}) {}
};
class CSnagObject : public CClipObstacleObject {
public:
    CSnagObject() : CClipObstacleObject("snag", {kBreakAndCarry, "game_hit_pick_wood", "gloves", true, 0.0f}) {}
};
class CBreakdownStoneObject : public CClipObstacleObject {
public:
    CBreakdownStoneObject() : CClipObstacleObject("breakdown_stone", {kBreakAndCarry, "game_hit_pick_stone", nullptr, true, 0.0f}) {}
};

// The rock reads its "_booster" entry at load only.
class CRockObject : public CClipObstacleObject {
public:
    CRockObject() : CClipObstacleObject("rock", {kBreakAndCarry, "game_hit_pick_stone", "shoulder_bag", true, 0.0f}) {}
    bool RereadsOnBoosterChange() const override { return false; }
};

// One picture that shrinks away when cleared (bullet ball, stalactite).
class CShrinkingObstacleObject : public CObstacleObject {
public:
    CShrinkingObstacleObject(const char* texture, float seconds)
        : CObstacleObject({kBreakAndCarry, "game_hit_pick_stone", nullptr, true, seconds}), texture(texture) {}
    void Take() override;

protected:
    void BuildArt(const pugi::xml_node&) override;
    const char* texture;
};

class CBulletBallObject : public CShrinkingObstacleObject {
public:
    CBulletBallObject() : CShrinkingObstacleObject("images/elements/obstacles/bullet_ball.png", 4.0f) {}
};

class CStalactiteObject : public CShrinkingObstacleObject {
public:
    CStalactiteObject() : CShrinkingObstacleObject("images/elements/obstacles/stalactite.png", 8.0f) {}
};

// A broken stretch of road that workers carry away again and again until its stock is used
// up; it never stays taken and never counts for the clean-road goal.
class CBreakdownObject : public CObstacleObject {
public:
    CBreakdownObject() : CObstacleObject({kCarryAway, "game_hit_pick_wood", nullptr, false, 4.0f}) {}
    void Take() override;
    void OnDepleted() override;
    bool BlocksRoad() const override { return !depleted; }

protected:
    void BuildArt(const pugi::xml_node&) override;
    bool depleted = false;
};

// Grass, weed or thorns ("grass_type" 0, 1, 2); the type name gets "_" + the grass type.
class CGrassObject : public CClipObstacleObject {
public:
    CGrassObject() : CClipObstacleObject("grass", {kClearGrass, "game_tear_grass", nullptr, true, 0.0f}) {}
    std::string GetTypeName() const override;
    std::string ArtFile() const override;
    void LoadExtra(const pugi::xml_node& element) override;
    int GetGrassType() const { return grassType; }

private:
    int grassType = 0;
};

// A hole in the road, filled with sand ("pit_type" picks the picture).
class CPitObject : public CObstacleObject {
public:
    CPitObject() : CObstacleObject({kBuildOrRepair, "game_hit_repair", "jacket", true, 4.4f}) {}
    void Take() override;

protected:
    void BuildArt(const pugi::xml_node& element) override;
    Xal::CGraphicsObject* pit = nullptr;
};

// A swamp the workers lay boards over; leaves fly up when the boards go down.
class CSwampObject : public CObstacleObject {
public:
    static constexpr const char* kLeaves = "xml/effects/swamp_leaves.xml";
    static constexpr int kLeafCount = 20;
    CSwampObject() : CObstacleObject({kBuildOrRepair, "game_hit_swamp", nullptr, true, 4.4f}) {}
    void Take() override;

protected:
    void BuildArt(const pugi::xml_node&) override;
    Xal::CGraphicsObject* boards = nullptr;
    Xal::CParticleObject* leaves = nullptr;
};

// A closed gate: not clickable; blocks its point until a script runs "open_door".
class CFenceObject : public CObstacleObject {
public:
    CFenceObject() : CObstacleObject({kNoOrder, "", nullptr, false, 0.0f}) {}
    bool BlocksRoad() const override { return !open; }
    void AddDescriptionLines(int& row) override;
    bool IsOpen() const { return open; }

protected:
    void BuildArt(const pugi::xml_node&) override;
    void OpenDoor();
    bool open = false;
    Xal::CGraphicsObject* closedArt = nullptr;
    Xal::CGraphicsObject* openArt = nullptr;
};

} // namespace velkar
