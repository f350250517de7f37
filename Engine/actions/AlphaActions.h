#pragma once

#include "Engine/actions/TargetAction.h"

namespace Xal {

// Fades the target out. Running to its end leaves it visible at alpha 0; only Finish or a
// time of 0 also clear its visible flag.
class CHideAction : public CTargetAction {
public:
    CHideAction() = default;
    CHideAction(CBaseObject* target, float time, float blockTime) : CTargetAction(target, time, blockTime) {}
    bool LoadFromXML(const pugi::xml_node& element) override;
    void Start() override;
    void Finish() override;
    void Step() override;

    float startAlpha = 0.0f;
};

// Makes the target visible and fades it in from alpha 0 to 255.
class CShowAction : public CTargetAction {
public:
    CShowAction() = default;
    CShowAction(CBaseObject* target, float time, float blockTime) : CTargetAction(target, time, blockTime) {}
    bool LoadFromXML(const pugi::xml_node& element) override;
    void Start() override;
    void Finish() override;
    void Step() override;

    float startAlpha = 0.0f;
};

// Fades the target from its current alpha to a given one.
class CAlphaToAction : public CTargetAction {
public:
    CAlphaToAction() = default;
    CAlphaToAction(CBaseObject* target, float time, float alpha, float blockTime);
    bool LoadFromXML(const pugi::xml_node& element) override;
    void Start() override;
    void Finish() override;
    void Step() override;

    float alpha = 0.0f;
    float startAlpha = 0.0f;
    float delta = 0.0f;
};

// Clears or sets the target's disabled flag at Start.
class CEnableAction : public CTargetAction {
public:
    CEnableAction() = default;
    explicit CEnableAction(CBaseObject* target) : CTargetAction(target, 0.0f, 0.0f) {}
    bool LoadFromXML(const pugi::xml_node& element) override;
    void Start() override;
    bool IsDone() override { return true; }
};

class CDisableAction : public CEnableAction {
public:
    CDisableAction() = default;
    explicit CDisableAction(CBaseObject* target) : CEnableAction(target) {}
    void Start() override;
};

} // namespace Xal
