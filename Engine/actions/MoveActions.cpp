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

void SetScaleXY(CBaseObject& object, float x, float y) { object.SetScale({x, y, 0.0f}); }

} // namespace

CMoveToAction::CMoveToAction(CBaseObject* target_, float time_, const Vector& position_, float blockTime_)
    : CTargetAction(target_, time_, blockTime_)
{
    if (target) position = position_;
}

bool CMoveToAction::LoadFromXML(const pugi::xml_node& element)
{
    Vector point;
    if (!ReadPoint(element, "x", "y", point) || !LoadTarget(element)) return false;
    position = point;
    return true;
}

void CMoveToAction::Start()
{
    CBaseAction::Start();
    if (!target) return;
    if (time != 0.0f) {
        start = target->GetPosition();
        delta = position - start;
        return;
    }
    target->SetPosition(position);
}

void CMoveToAction::Finish()
{
    if (!target) return;
    target->SetPosition(position);
    elapsed = time;
}

void CMoveToAction::Step()
{
    if (AdvanceElapsed()) target->SetPosition({Eased(start.x, delta.x), Eased(start.y, delta.y), 0.0f});
}

CMoveByAction::CMoveByAction(CBaseObject* target_, float time_, const Vector& offset_, float blockTime_)
    : CTargetAction(target_, time_, blockTime_)
{
    if (target) offset = offset_;
}

bool CMoveByAction::LoadFromXML(const pugi::xml_node& element)
{
    Vector point;
    if (!ReadPoint(element, "x", "y", point) || !LoadTarget(element)) return false;
    offset = point;
    return true;
}

void CMoveByAction::Start()
{
    CBaseAction::Start();
    if (!target) return;
    // Kept for a time of 0 as well, so that a later Finish lands where the jump did.
    start = target->GetPosition();
    if (time == 0.0f) target->SetPosition(start + offset);
}

void CMoveByAction::Finish()
{
    if (!target) return;
    target->SetPosition((started ? start : target->GetPosition()) + offset);
    elapsed = time;
}

void CMoveByAction::Step()
{
    if (AdvanceElapsed()) target->SetPosition({Eased(start.x, offset.x), Eased(start.y, offset.y), 0.0f});
}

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
    if (t == 0.0f) {
        target->SetPosition(start);
        return;
    }
    if (t == 1.0f) {
        target->SetPosition(end);
        return;
    }
    const float a = (1.0f - t) * (1.0f - t), b = 2.0f * t * (1.0f - t), c = t * t;
    target->SetPosition({a * start.x + b * control.x + c * end.x, a * start.y + b * control.y + c * end.y, 0.0f});
}

CScaleToAction::CScaleToAction(CBaseObject* target_, float time_, const Vector& scale_, float blockTime_)
    : CTargetAction(target_, time_, blockTime_)
{
    if (target) scale = scale_;
}

bool CScaleToAction::LoadFromXML(const pugi::xml_node& element)
{
    Vector point;
    if (!ReadPoint(element, "x", "y", point) || !LoadTarget(element)) return false;
    scale = point;
    return true;
}

void CScaleToAction::Start()
{
    CBaseAction::Start();
    if (!target) return;
    if (time != 0.0f) {
        start = target->GetScale();
        delta = scale - start;
        return;
    }
    target->SetScale(scale);
}

void CScaleToAction::Finish()
{
    if (!target) return;
    target->SetScale(scale);
    elapsed = time;
}

void CScaleToAction::Step()
{
    if (AdvanceElapsed()) SetScaleXY(*target, Eased(start.x, delta.x), Eased(start.y, delta.y));
}

CScaleByAction::CScaleByAction(CBaseObject* target_, float time_, const Vector& offset_, float blockTime_)
    : CTargetAction(target_, time_, blockTime_)
{
    if (target) offset = offset_;
}

bool CScaleByAction::LoadFromXML(const pugi::xml_node& element)
{
    Vector point;
    if (!ReadPoint(element, "x", "y", point) || !LoadTarget(element)) return false;
    offset = point;
    return true;
}

void CScaleByAction::Start()
{
    CBaseAction::Start();
    if (!target) return;
    start = target->GetScale();
    if (time == 0.0f) target->SetScale(start + offset);
}

void CScaleByAction::Finish()
{
    if (!target) return;
    target->SetScale((started ? start : target->GetScale()) + offset);
    elapsed = time;
}

void CScaleByAction::Step()
{
    if (AdvanceElapsed()) SetScaleXY(*target, Eased(start.x, offset.x), Eased(start.y, offset.y));
}

} // namespace Xal
