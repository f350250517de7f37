#pragma once

#include "Engine/actions/TargetAction.h"

namespace Xal {

// Moves the target's requested position to a point.
class CMoveToAction : public CTargetAction {
public:
    CMoveToAction() = default;
    CMoveToAction(CBaseObject* target, float time, const Vector& position, float blockTime);
    bool LoadFromXML(const pugi::xml_node& element) override;
    void Start() override;
    void Finish() override;
    void Step() override;

    Vector position;
    Vector start;
    Vector delta;
};

// Moves the target by an offset from where it is when the action starts.
class CMoveByAction : public CTargetAction {
public:
    CMoveByAction() = default;
    CMoveByAction(CBaseObject* target, float time, const Vector& offset, float blockTime);
    bool LoadFromXML(const pugi::xml_node& element) override;
    void Start() override;
    // Lands at the start position plus the offset; an action that never started starts
    // from where the target is now.
    void Finish() override;
    void Step() override;

    Vector offset;
    Vector start;
};

// Moves the target along the quadratic Bezier curve from where it is, bent towards a
// control point, to an end point. Never eased.
class CMoveToBezierAction : public CTargetAction {
public:
    CMoveToBezierAction() = default;
    CMoveToBezierAction(CBaseObject* target, float time, const Vector& end, const Vector& control, float blockTime);
    bool LoadFromXML(const pugi::xml_node& element) override;
    void Start() override;
    void Finish() override;
    void Step() override;

    Vector end;
    Vector control;
    Vector start;
};

// Scales the target to a scale.
class CScaleToAction : public CTargetAction {
public:
    CScaleToAction() = default;
    CScaleToAction(CBaseObject* target, float time, const Vector& scale, float blockTime);
    bool LoadFromXML(const pugi::xml_node& element) override;
    void Start() override;
    void Finish() override;
    void Step() override;

    Vector scale;
    Vector start;
    Vector delta;
};

// Changes the target's scale by an offset.
class CScaleByAction : public CTargetAction {
public:
    CScaleByAction() = default;
    CScaleByAction(CBaseObject* target, float time, const Vector& offset, float blockTime);
    bool LoadFromXML(const pugi::xml_node& element) override;
    void Start() override;
    void Finish() override;
    void Step() override;

    Vector offset;
    Vector start;
};

} // namespace Xal
