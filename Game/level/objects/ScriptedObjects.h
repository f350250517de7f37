#pragma once

#include "Game/level/objects/BasePathObject.h"

namespace Xal {
class CParticleObject;
}

namespace velkar {

// An object whose art and behaviour come from the level's scripts; the art goes into its
// child "dummy".
class CScriptedObject : public CBasePathObject {
public:
    void LoadExtra(const pugi::xml_node& element) override;
};

class CCarryLuaObject : public CScriptedObject {
public:
    CCarryLuaObject() { workDuration = 4.4f; }
    int GetOrderKind() const override { return kCarryAway; }
    bool BlocksRoad() const override { return !overrideObstacleCheck && !beingTaken && !taken; }
};

// The click itself is the job: it runs the take script at once.
class CClickedLuaObject : public CScriptedObject {
public:
    int GetOrderKind() const override { return kNoWorker; }
    bool BlocksRoad() const override { return false; }
    void OnClick() override;
};

// Something workers build, break or repair, by its type (0 build, 1 break, 2 dwarf, 3 valdor).
class CRepairedLuaObject : public CScriptedObject {
public:
    static constexpr const char* kSmoke = "xml/effects/repair_smoke.xml";
    static constexpr const char* kSparkle = "xml/effects/repair_sparkle.xml";
    static constexpr int kPuffs = 20;

    CRepairedLuaObject() { workDuration = 4.4f; }
    void LoadExtra(const pugi::xml_node& element) override;
    void Take() override;
    int GetOrderKind() const override;
    bool BlocksRoad() const override { return !overrideObstacleCheck && !taken; }
    void BeginTake() override;
    void SetType(int value);
    int GetType() const { return type; }

private:
    int type = 0;
    Xal::CParticleObject* smoke = nullptr;
    Xal::CParticleObject* sparkle = nullptr;
};

// A scripted pick-up: by its type a resource (0), a booster (1) or a talk (2).
class CResourceLuaObject : public CScriptedObject {
public:
    int GetOrderKind() const override;
    bool BlocksRoad() const override { return !beingTaken && !taken; }
    void SetType(int value) { type = value; }
    int GetType() const { return type; }

private:
    int type = 0;
};

class CPersonLuaObject : public CScriptedObject {
public:
    int GetOrderKind() const override { return kTalk; }
    bool BlocksRoad() const override { return false; }
};

// Carried by a worker from its own point to the road point named by its "destination"
// attribute; without one (or with a point the road file lacks) it is delivered where it lies.
class CTransportableLuaObject : public CScriptedObject {
public:
    int GetOrderKind() const override { return kTransport; }
    bool BlocksRoad() const override { return !beingTaken && !taken; }
    void LoadExtra(const pugi::xml_node& element) override;
    void Save(pugi::xml_node& element) const override;
    int GetDestination() const { return destination; }

private:
    int destination = -1;
};

} // namespace velkar
