/*
 * Keeps the clock and the target that timed actions on scene objects share. AdvanceElapsed moves
 * the clock by a frame and Eased turns it into a value, so a step has to advance first to show the
 * current frame. LoadTarget fills the same fields from XML.
 */
#include "Engine/actions/TargetAction.h"

#include "Engine/actions/ActionXml.h"
#include "Engine/actions/Easing.h"
#include "Engine/core/Log.h"
#include "Engine/scene/BaseObject.h"

#include <algorithm>
#include <pugixml.hpp>

namespace Xal {

CTargetAction::CTargetAction(CBaseObject* target_, float time_, float blockTime_)
{
    // Leaving here keeps time at 0, so IsDone is true from the beginning.
    if (!target_) return;
    target = target_;
    time = time_;
    blockTime = blockTime_ < 0.0f ? time_ : blockTime_;
}

bool CTargetAction::AdvanceElapsed()
{
    if (time == 0.0f || !target) return false;
    // With a time of 1, 0.99 plus a frame of 0.02 gives exactly 1.
    elapsed = std::min(elapsed + FrameTime(), time);
    return true;
}

float CTargetAction::Eased(float start, float delta) const { return Ease(easing, elapsed, start, delta, time); }

bool CTargetAction::LoadTarget(const pugi::xml_node& element)
{
    float newTime = 0.0f, newBlock = 0.0f, newEasing = 0.0f;
    if (!ActionXml::Number(element, "time", 0.0f, newTime) || !ActionXml::Number(element, "block_time", 0.0f, newBlock) ||
        !ActionXml::Number(element, "easing", 0.0f, newEasing))
        return false;
    CBaseObject* found = ActionXml::ResolveObject(element.attribute("object_id").as_string());
    if (!found) return false;
    // Tested before the cast to int: 20.5 passes and becomes 20, while 21 and -1 become 0.
    const bool known = newEasing >= 0.0f && newEasing < float(kEasingCount);
    if (!known)
        Info("Error: action '%s' has no easing %s; it runs linear", element.name(), element.attribute("easing").value());
    target = found;
    time = newTime;
    blockTime = newBlock < 0.0f ? newTime : newBlock;
    easing = known ? int(newEasing) : 0;
    return true;
}

void SetObjectAlpha(CBaseObject& object, float alpha)
{
    Color color = object.GetOwnColor();
    // Clamped first, because casting a negative float to unsigned is undefined.
    const auto a = uint32_t(std::clamp(alpha, 0.0f, 255.0f));
    color.argb = (color.argb & 0x00FFFFFFu) | (a << 24);
    object.SetColor(color, true);
}

float GetObjectAlpha(const CBaseObject& object) { return float(object.GetColor().A()); }

} // namespace Xal
