#pragma once

#include "Engine/actions/TargetAction.h"

namespace Xal {

// How an action reads and writes the vector it changes: the requested position (set through
// SetPosition) or the scale (set through SetScale).
struct SPositionProperty {
    static Vector Get(const CBaseObject& object);
    static void Set(CBaseObject& object, const Vector& value);
};
struct SScaleProperty {
    static Vector Get(const CBaseObject& object);
    static void Set(CBaseObject& object, const Vector& value);
};

// Changes the property to a value ("x", "y" from XML), from where it is at Start.
template <typename Property>
class CVectorToAction : public CTargetAction {
public:
    CVectorToAction() = default;
    CVectorToAction(CBaseObject* target, float time, const Vector& value, float blockTime);
    bool LoadFromXML(const pugi::xml_node& element) override;
    void Start() override;
    void Finish() override;
    void Step() override;

    Vector value;
    Vector start;
    Vector delta;
};

// Changes the property by an offset ("x", "y" from XML) from where it is at Start. Finish
// lands at the start plus the offset; an action that never started starts from now.
template <typename Property>
class CVectorByAction : public CTargetAction {
public:
    CVectorByAction() = default;
    CVectorByAction(CBaseObject* target, float time, const Vector& offset, float blockTime);
    bool LoadFromXML(const pugi::xml_node& element) override;
    void Start() override;
    void Finish() override;
    void Step() override;

    Vector offset;
    Vector start;
};

extern template class CVectorToAction<SPositionProperty>;
extern template class CVectorToAction<SScaleProperty>;
extern template class CVectorByAction<SPositionProperty>;
extern template class CVectorByAction<SScaleProperty>;

class CMoveToAction : public CVectorToAction<SPositionProperty> {
public:
    using CVectorToAction::CVectorToAction;
};
class CMoveByAction : public CVectorByAction<SPositionProperty> {
public:
    using CVectorByAction::CVectorByAction;
};
class CScaleToAction : public CVectorToAction<SScaleProperty> {
public:
    using CVectorToAction::CVectorToAction;
};
class CScaleByAction : public CVectorByAction<SScaleProperty> {
public:
    using CVectorByAction::CVectorByAction;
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

} // namespace Xal
