/*
 * Turns mouse events into button states and shows the picture that belongs to the current state. A
 * move switches between Normal and Over, a press inside gives Pressed, and a release acts as a
 * click only from Pressed with the mouse still inside. Every state change goes through SetState,
 * which hides all pictures before showing one. The disabled flag is kept apart from the state, and
 * OnDisabledChanged brings the two back in line.
 */
#include "Engine/scene/ButtonObject.h"

#include "Engine/core/Engine.h"
#include "Engine/core/XmlAttributes.h"
#include "Engine/scene/GraphicsObject.h"
#include "Engine/scene/StateImages.h"

#include <pugixml.hpp>

namespace Xal {

void PlayKnownSound(const std::string& name)
{
    if (!HasEngine() || name.empty()) return;
    CSoundManager& sound = GetEngine().sound;
    if (sound.Find(name)) sound.Play(name);
}

CButtonObject::CButtonObject(std::string objectName) : CBaseObject(std::move(objectName)) {}

void CButtonObject::LoadImages(const std::string& texture)
{
    images = LoadStateImages(*this, texture, {"normal", "over", "clicked", "disabled"});
    current = nullptr;
    // Zero matches no State, so the SetState below cannot return early and applies visibility to
    // the new pictures.
    state = 0;
    SetState(disabled ? Disabled : Normal);
}

void CButtonObject::LoadStateImagesBySuffix(const std::string& baseName) { LoadImages(baseName); }

void CButtonObject::LoadStateImagesFromFolder(const std::string& folder)
{
    LoadImages(IsStateFolder(folder) ? folder : folder + "/");
}

void CButtonObject::SetClickHandler(void* data, ClickHandler handler)
{
    userData = data;
    clickHandler = std::move(handler);
}

void CButtonObject::SetState(int newState)
{
    if (newState == state) return;
    state = newState;
    for (CGraphicsObject* image : images) image->SetVisible(false);
    // States count from 1 and pictures from 0, so Pressed (3) shows images[2]. A state without a
    // picture is still recorded, but everything stays hidden.
    if (state < Normal || size_t(state) > images.size()) return;
    current = images[size_t(state - 1)];
    // A text-only button shows only its other children, usually a label.
    if (!onlyText) current->SetVisible(true);
}

void CButtonObject::OnDisabledChanged() { SetState(disabled ? Disabled : Normal); }

bool CButtonObject::MouseInside() { return HasEngine() && IsContains(GetEngine().input.mouse); }

int CButtonObject::OnMouseMove()
{
    const bool inside = MouseInside();
    if (inside && state == Normal) {
        SetState(Over);
        DispatchEvent(Event(Event::MouseEnter), this);
        return InputResult::Handled;
    }
    // A pressed button matches neither branch, so dragging off it leaves it Pressed until the
    // release decides.
    if (!inside && state == Over) {
        DispatchEvent(Event(Event::MouseLeave), this);
        SetState(Normal);
        return InputResult::Handled;
    }
    return InputResult::NotHandled;
}

int CButtonObject::OnMouseDown(int)
{
    if (disabled || !MouseInside()) return InputResult::NotHandled;
    SetState(Pressed);
    return InputResult::Handled;
}

int CButtonObject::OnMouseUp(int)
{
    const bool inside = MouseInside();
    if (disabled) {
        if (!inside) return InputResult::NotHandled;
        if (parent) parent->DispatchEvent(Event("disabled_click"), this);
        PlayKnownSound(disabledSound);
        return InputResult::Handled;
    }
    if (state != Pressed) return InputResult::NotHandled;
    // Letting go outside cancels the press: no sound and no handler.
    if (!inside) {
        SetState(Normal);
        return InputResult::NotHandled;
    }
    PlayKnownSound(sound);
    SetState(Over);
    // Called after the state is set, so a state the handler chooses, such as Disabled, is not
    // overwritten.
    if (clickHandler) clickHandler(userData, this);
    return InputResult::Handled;
}

void CButtonObject::LoadAttributes(const pugi::xml_node& element)
{
    if (const std::string value = Attr::String(element, "sound"); !value.empty()) sound = value;
    if (const std::string value = Attr::String(element, "disabled_sound"); !value.empty()) disabledSound = value;
    // Must be read before the pictures load, because LoadImages ends in SetState, which consults
    // it.
    onlyText = Attr::Bool(element, "only_text");
    if (Attr::Has(element, "texture")) LoadImages(Attr::String(element, "texture"));
}

} // namespace Xal
