/*
 * Runs a check box whose tick and hover live together in one state number. OnMouseMove adds or
 * removes the hover half, and OnMouseUp flips the tick half and tells the parent. Press and
 * release look at the hover states, so a click counts only after a move has brought the mouse over
 * the box.
 */
#include "Engine/scene/CheckBoxObject.h"

#include "Engine/core/Engine.h"
#include "Engine/core/XmlAttributes.h"
#include "Engine/scene/GraphicsObject.h"
#include "Engine/scene/StateImages.h"

#include <pugixml.hpp>

namespace Xal {

namespace {
// The order must follow the State enum: the picture at index i belongs to state i + 1.
const std::vector<std::string> kStates = {"normal", "over", "clicked", "clicked_over", "disabled"};
}

CCheckBoxObject::CCheckBoxObject(std::string objectName) : CBaseObject(std::move(objectName)) {}

void CCheckBoxObject::LoadStateImagesBySuffix(const std::string& baseName)
{
    images = LoadStateImages(*this, baseName, kStates);
    // Forces SetState past its equality test, so a reload shows the right picture and always ends
    // unchecked.
    state = 0;
    SetState(Unchecked);
}

void CCheckBoxObject::LoadStateImagesFromFolder(const std::string& folder)
{
    LoadStateImagesBySuffix(IsStateFolder(folder) ? folder : folder + "/");
}

void CCheckBoxObject::SetState(int newState)
{
    if (newState == state) return;
    state = newState;
    // For Checked (3) only images[2] is shown; a state beyond the pictures hides them all.
    for (size_t i = 0; i < images.size(); ++i) images[i]->SetVisible(int(i) + 1 == state);
}

bool CCheckBoxObject::MouseInside() { return HasEngine() && IsContains(GetEngine().input.mouse); }

int CCheckBoxObject::OnMouseMove()
{
    const bool inside = MouseInside();
    if (inside) {
        if (state == Unchecked) SetState(UncheckedOver);
        else if (state == Checked) SetState(CheckedOver);
        else return InputResult::NotHandled;
        return InputResult::Handled;
    }
    if (state == UncheckedOver) SetState(Unchecked);
    else if (state == CheckedOver) SetState(Checked);
    // Leaving restores the plain picture but does not claim the move.
    return InputResult::NotHandled;
}

int CCheckBoxObject::OnMouseDown(int)
{
    return state == UncheckedOver || state == CheckedOver ? InputResult::Handled : InputResult::NotHandled;
}

int CCheckBoxObject::OnMouseUp(int)
{
    const bool inside = MouseInside();
    if (disabled) {
        if (!inside) return InputResult::NotHandled;
        if (parent) parent->DispatchEvent(Event("disabled_click"), this);
        return InputResult::Handled;
    }
    if (state == UncheckedOver) {
        if (!inside) {
            SetState(Unchecked);
            return InputResult::NotHandled;
        }
        // The tick flips before the event goes out, so a listener that asks IsChecked gets the new
        // value. UncheckedOver (2) becomes CheckedOver (4) because the mouse is still inside.
        SetState(CheckedOver);
        if (parent) parent->DispatchEvent(Event(Event::CheckBoxSet), this);
        return InputResult::Handled;
    }
    if (state == CheckedOver) {
        if (!inside) {
            SetState(Checked);
            return InputResult::NotHandled;
        }
        SetState(UncheckedOver);
        if (parent) parent->DispatchEvent(Event(Event::CheckBoxCleared), this);
        return InputResult::Handled;
    }
    return InputResult::NotHandled;
}

void CCheckBoxObject::LoadAttributes(const pugi::xml_node& element)
{
    if (Attr::Has(element, "texture")) LoadStateImagesBySuffix(Attr::String(element, "texture"));
}

} // namespace Xal
