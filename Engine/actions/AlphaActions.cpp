/*
 * Changes an object's alpha over time, or its disabled flag at once. For the fades, Start records
 * the alpha to begin from, Step writes an eased value each frame, and Finish jumps to the end
 * value. With a time of 0, Start applies the end value itself.
 */
#include "Engine/actions/AlphaActions.h"

#include "Engine/actions/ActionXml.h"
#include "Engine/core/Log.h"
#include "Engine/scene/BaseObject.h"

#include <pugixml.hpp>

namespace Xal {

bool CHideAction::LoadFromXML(const pugi::xml_node& element) { return LoadTarget(element); }

void CHideAction::Start()
{
    CBaseAction::Start();
    if (!target) return;
    // A timed fade begins at the target's present alpha, so a half-faded object does not jump.
    if (time != 0.0f) {
        startAlpha = GetObjectAlpha(*target);
        return;
    }
    SetObjectAlpha(*target, 0.0f);
    target->SetVisible(false);
    elapsed = time;
}

void CHideAction::Finish()
{
    if (!target) return;
    SetObjectAlpha(*target, 0.0f);
    target->SetVisible(false);
    elapsed = time;
}

void CHideAction::Step()
{
    // The second argument is the change, not the end value: from alpha 200 it is -200, which leads
    // to 0.
    if (AdvanceElapsed()) SetObjectAlpha(*target, Eased(startAlpha, -startAlpha));
}

bool CShowAction::LoadFromXML(const pugi::xml_node& element) { return LoadTarget(element); }

void CShowAction::Start()
{
    CBaseAction::Start();
    if (!target) return;
    target->SetVisible(true);
    if (time != 0.0f) {
        startAlpha = GetObjectAlpha(*target);
        // A visible target also drops to 0 here, because Step fades from 0 whatever the alpha was.
        SetObjectAlpha(*target, 0.0f);
        return;
    }
    SetObjectAlpha(*target, 255.0f);
    elapsed = time;
}

void CShowAction::Finish()
{
    if (!target) return;
    SetObjectAlpha(*target, 255.0f);
    target->SetVisible(true);
    elapsed = time;
}

void CShowAction::Step()
{
    if (AdvanceElapsed()) SetObjectAlpha(*target, Eased(0.0f, 255.0f));
}

CAlphaToAction::CAlphaToAction(CBaseObject* target_, float time_, float alpha_, float blockTime_)
    : CTargetAction(target_, time_, blockTime_)
{
    if (target) alpha = alpha_;
}

bool CAlphaToAction::LoadFromXML(const pugi::xml_node& element)
{
    float value = 0.0f;
    // Number would quietly accept a missing attribute and use its fallback, so absence is ruled
    // out first.
    if (!element.attribute("alpha")) {
        Info("Error: action '%s' needs an 'alpha' attribute", element.name());
        return false;
    }
    if (!ActionXml::Number(element, "alpha", 0.0f, value) || !LoadTarget(element)) return false;
    alpha = value;
    return true;
}

void CAlphaToAction::Start()
{
    CBaseAction::Start();
    if (!target) return;
    if (time != 0.0f) {
        startAlpha = GetObjectAlpha(*target);
        // Going from 200 to 50 gives -150. It is worked out at Start because earlier actions may
        // still change the alpha until then.
        delta = alpha - startAlpha;
        return;
    }
    SetObjectAlpha(*target, alpha);
}

void CAlphaToAction::Finish()
{
    if (!target) return;
    SetObjectAlpha(*target, alpha);
    elapsed = time;
}

void CAlphaToAction::Step()
{
    if (AdvanceElapsed()) SetObjectAlpha(*target, Eased(startAlpha, delta));
}

// Needs only object_id, as the flag switches at once and no time is read. CDisableAction loads
// through this too.
bool CEnableAction::LoadFromXML(const pugi::xml_node& element)
{
    CBaseObject* found = ActionXml::ResolveObject(element.attribute("object_id").as_string());
    target = found;
    return found != nullptr;
}

void CEnableAction::Start()
{
    CBaseAction::Start();
    if (target) target->SetDisabled(false);
}

void CDisableAction::Start()
{
    // Skips CEnableAction::Start on purpose, since that would clear the flag first.
    CBaseAction::Start();
    if (target) target->SetDisabled(true);
}

} // namespace Xal
