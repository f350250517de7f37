/*
 * Runs a slider whose thumb, track and fill are child objects found by name after loading.
 * Pressing the thumb or the track starts a drag, mouse moves shift the thumb, and its position
 * gives the value, which sets the visible part of the fill and goes to the parent as an event. A
 * static slider takes no part in dragging and only shows the value it is given.
 */
#include "Engine/scene/SliderObject.h"

#include "Engine/core/Engine.h"
#include "Engine/core/Log.h"
#include "Engine/core/XmlAttributes.h"
#include "Engine/scene/GraphicsObject.h"

#include <algorithm>

namespace Xal {

CSliderObject::CSliderObject(std::string objectName) : CBaseObject(std::move(objectName)) {}

void CSliderObject::LoadAttributes(const pugi::xml_node& element)
{
    isStatic = Attr::Bool(element, "static");
    // A starting value, mostly for progress bars drawn from a screen alone.
    if (Attr::Has(element, "value")) initialValue = Attr::Float(element, "value");
}

void CSliderObject::OnLoaded()
{
    thumb = GetChild("button", false);
    track = GetChild("back", false);
    fill = dynamic_cast<CGraphicsObject*>(GetChild("fill", false));
    if (!track) Info("No 'back' object in slider: %s", name.c_str());
    if (!fill) Info("No 'fill' object in slider: %s", name.c_str());
    if (initialValue >= 0.0f) SetValue(std::clamp(initialValue, 0.0f, 1.0f));
}

void CSliderObject::DispatchEvent(Event event, CBaseObject* sender)
{
    // A press on the thumb is consumed here; other events go on to the parent.
    if (event.type == Event::MouseDown && sender && sender == thumb) {
        dragging = true;
        return;
    }
    if (parent) parent->DispatchEvent(std::move(event), sender);
}

float CSliderObject::MouseX() const { return HasEngine() ? GetEngine().input.mouse.x : 0.0f; }

bool CSliderObject::TrackContainsMouse() { return track && HasEngine() && track->IsContains(GetEngine().input.mouse); }

// x is measured from the slider's centre, so a width of 200 allows -100 to 100.
void CSliderObject::MoveThumb(float x)
{
    const float half = size.x * 0.5f;
    x = std::clamp(x, -half, half);
    if (thumb) thumb->SetPositionF(x, thumb->GetPosition().y, 0.0f);
    Notify();
}

void CSliderObject::Notify()
{
    // Without its parts the slider does nothing (their absence was reported on loading).
    if (!thumb || !track || !fill || size.x <= 0.0f) return;
    // Turns the centred position into 0..1: at width 200, x 50 gives (50 + 100) / 200 = 0.75.
    value = (thumb->GetPosition().x + size.x * 0.5f) / size.x;
    fill->ShowPart(value, 1.0f, false);
    if (parent) parent->DispatchEvent(Event(Event::SliderMoved, &value), this);
}

int CSliderObject::OnMouseDown(int button)
{
    if (isStatic) return CBaseObject::OnMouseDown(button);
    if (TrackContainsMouse()) {
        dragging = true;
        MoveThumb(MouseX() - GetWorldTransform().position.x);
        return InputResult::Handled;
    }
    return CBaseObject::OnMouseDown(button);
}

int CSliderObject::OnMouseMove()
{
    if (isStatic) return InputResult::NotHandled;
    const int result = CBaseObject::OnMouseMove();
    if (result == InputResult::NotHandled && dragging) {
        moved = true;
        const Transform world = GetWorldTransform();
        // A zero scale counts as 1 to avoid dividing by it. With world x 100 and scale 2, mouse x
        // 160 gives 30.
        const float scale = world.scale.x != 0.0f ? world.scale.x : 1.0f;
        MoveThumb((MouseX() - world.position.x) / scale);
    }
    return result;
}

int CSliderObject::OnMouseUp(int button)
{
    if (isStatic) return CBaseObject::OnMouseUp(button);
    dragging = false;
    const int result = CBaseObject::OnMouseUp(button);
    // A drag that moved completes wherever the button is released; without movement the release
    // must be over the track.
    if (moved) {
        moved = false;
        if (parent) parent->DispatchEvent(Event("drag_complete"), this);
    } else if (TrackContainsMouse()) {
        if (parent) parent->DispatchEvent(Event("drag_complete"), this);
    }
    return result;
}

void CSliderObject::SetValue(float v)
{
    if (isStatic) {
        value = v;
        if (fill) fill->ShowPart(v, 1.0f, false);
        return;
    }
    if (!thumb) return;
    // The inverse of the sum in Notify: 0.75 at width 200 puts the thumb at 50. Notify then tells
    // the parent, so a value set from code sends the event too.
    thumb->SetPositionF(v * size.x - size.x * 0.5f, thumb->GetPosition().y, 0.0f);
    Notify();
}

} // namespace Xal
