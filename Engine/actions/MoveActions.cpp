/*
 * Moves or scales a scene object over time: to a value, by an offset, or along a curve to an end
 * point. The "to" and "by" actions are templates that reach the object through a property type, so
 * one body serves both position and scale. For a time other than 0, Start records where the object
 * is, Step advances the elapsed time and writes the value for it, and Finish writes the end value
 * and sets elapsed to time, which makes IsDone true. Start has to run before Step, since Step
 * works from the recorded start.
 */
#include "Engine/actions/MoveActions.h"

#include "Engine/actions/ActionXml.h"
#include "Engine/scene/BaseObject.h"

#include <algorithm>
#include <pugixml.hpp>

namespace Xal {

namespace {

// "x" and "y" of an action element (z stays 0).
bool ReadPoint(const pugi::xml_node& element, const char* xName, const char* yName, Vector& out)
{
    float x = 0.0f, y = 0.0f;
    if (!ActionXml::Number(element, xName, 0.0f, x) || !ActionXml::Number(element, yName, 0.0f, y)) return false;
    out = {x, y, 0.0f};
    return true;
}

} // namespace

Vector SPositionProperty::Get(const CBaseObject& object) { return object.GetPosition(); }
void SPositionProperty::Set(CBaseObject& object, const Vector& value) { object.SetPosition(value); }
Vector SScaleProperty::Get(const CBaseObject& object) { return object.GetScale(); }
void SScaleProperty::Set(CBaseObject& object, const Vector& value) { object.SetScale(value); }

template <typename Property>
CVectorToAction<Property>::CVectorToAction(CBaseObject* target_, float time_, const Vector& value_, float blockTime_)
    : CTargetAction(target_, time_, blockTime_)
{
    if (target) value = value_;
}

template <typename Property>
bool CVectorToAction<Property>::LoadFromXML(const pugi::xml_node& element)
{
    Vector point;
    // The target is loaded last: LoadTarget changes nothing when it fails, so a bad point or
    // target leaves the action as it was.
    if (!ReadPoint(element, "x", "y", point) || !LoadTarget(element)) return false;
    value = point;
    return true;
}

template <typename Property>
void CVectorToAction<Property>::Start()
{
    CBaseAction::Start();
    if (!target) return;
    // The change is measured once, here: going from 100 to a value of 300 gives a delta of 200. A
    // time of 0 jumps at once instead, because AdvanceElapsed then steps nothing.
    if (time != 0.0f) {
        start = Property::Get(*target);
        delta = value - start;
        return;
    }
    Property::Set(*target, value);
}

template <typename Property>
void CVectorToAction<Property>::Finish()
{
    if (!target) return;
    Property::Set(*target, value);
    elapsed = time;
}

template <typename Property>
void CVectorToAction<Property>::Step()
{
    if (AdvanceElapsed()) Property::Set(*target, {Eased(start.x, delta.x), Eased(start.y, delta.y), 0.0f});
}

template <typename Property>
CVectorByAction<Property>::CVectorByAction(CBaseObject* target_, float time_, const Vector& offset_, float blockTime_)
    : CTargetAction(target_, time_, blockTime_)
{
    if (target) offset = offset_;
}

template <typename Property>
bool CVectorByAction<Property>::LoadFromXML(const pugi::xml_node& element)
{
    Vector point;
    if (!ReadPoint(element, "x", "y", point) || !LoadTarget(element)) return false;
    offset = point;
    return true;
}

template <typename Property>
void CVectorByAction<Property>::Start()
{
    CBaseAction::Start();
    if (!target) return;
    // Kept for a time of 0 as well, so that a later Finish lands where the jump did.
    start = Property::Get(*target);
    if (time == 0.0f) Property::Set(*target, start + offset);
}

template <typename Property>
void CVectorByAction<Property>::Finish()
{
    if (!target) return;
    // Counted from the recorded start, not from where the object is now: with a start of 100 and
    // an offset of 50, finishing halfway at 125 lands at 150, not 175.
    Property::Set(*target, (started ? start : Property::Get(*target)) + offset);
    elapsed = time;
}

template <typename Property>
void CVectorByAction<Property>::Step()
{
    if (AdvanceElapsed()) Property::Set(*target, {Eased(start.x, offset.x), Eased(start.y, offset.y), 0.0f});
}

// The template bodies live in this file, so a property type has to be instantiated here to be
// usable elsewhere; the header declares the same four as extern.
template class CVectorToAction<SPositionProperty>;
template class CVectorToAction<SScaleProperty>;
template class CVectorByAction<SPositionProperty>;
template class CVectorByAction<SScaleProperty>;

CMoveToBezierAction::CMoveToBezierAction(CBaseObject* target_, float time_, const Vector& end_, const Vector& control_,
                                         float blockTime_)
    : CTargetAction(target_, time_, blockTime_)
{
    if (!target) return;
    end = end_;
    control = control_;
}

bool CMoveToBezierAction::LoadFromXML(const pugi::xml_node& element)
{
    Vector endPoint, controlPoint;
    if (!ReadPoint(element, "x", "y", endPoint) || !ReadPoint(element, "bx", "by", controlPoint) ||
        !LoadTarget(element))
        return false;
    end = endPoint;
    control = controlPoint;
    return true;
}

void CMoveToBezierAction::Start()
{
    CBaseAction::Start();
    if (!target) return;
    if (time == 0.0f) target->SetPosition(end);
    start = target->GetPosition();
}

void CMoveToBezierAction::Finish()
{
    if (!target) return;
    target->SetPosition(end);
    elapsed = time;
}

void CMoveToBezierAction::Step()
{
    if (!AdvanceElapsed()) return;
    const float t = std::min(elapsed / time, 1.0f);
    // Both ends are set directly, so the object lands exactly on them and takes their z; points in
    // between get a z of 0.
    if (t == 0.0f) {
        target->SetPosition(start);
        return;
    }
    if (t == 1.0f) {
        target->SetPosition(end);
        return;
    }
    // The weights of start, control and end add up to 1: at t = 0.25 they are 0.5625, 0.375 and
    // 0.0625, so x values of 0, 100 and 200 give 50.
    const float a = (1.0f - t) * (1.0f - t), b = 2.0f * t * (1.0f - t), c = t * t;
    target->SetPosition({a * start.x + b * control.x + c * end.x, a * start.y + b * control.y + c * end.y, 0.0f});
}

} // namespace Xal
