// Input routing: mouse and key calls travel down the tree top-most child first until an
// object claims them; the claim is reported upward with DispatchEvent.
#include "Engine/core/Engine.h"
#include "Engine/scene/BaseObject.h"

namespace Xal {

namespace {

Vector MousePosition() { return HasEngine() ? GetEngine().input.mouse : Vector(); }

} // namespace

// Only the direct parent of the claiming object dispatches the event. It returns ByDescendant,
// which the walks further up pass on unchanged, so the claim is not reported again at each level.
int CBaseObject::WalkChildrenForInput(int claimedEvent, const std::function<int(CBaseObject&)>& call)
{
    CBaseObject* claimer = nullptr;
    const int result = ForEachTopMostFirst([&call](CBaseObject& child) { return call(child); }, &claimer);
    if (result == InputResult::Handled) {
        DispatchEvent(Event(claimedEvent), claimer);
        return InputResult::ByDescendant;
    }
    return result;
}

// Hover is tracked here, and the button handlers depend on it. Entering lets the walk continue, so
// objects underneath can be entered by the same move; the next move inside is claimed and stops at
// this object. A clickable object that is neither under the mouse nor hovered still offers the
// move to its children.
int CBaseObject::OnMouseMove()
{
    if (!visible || disabled) return InputResult::Ignored;
    if (IsInputTransparent()) return InputResult::NotHandled;
    if (clickable) {
        if (IsContains(MousePosition())) {
            if (hovered) return InputResult::Handled;
            DispatchEvent(Event(Event::MouseEnter), this);
            hovered = true;
            return InputResult::NotHandled; // entering does not stop the walk
        }
        if (hovered) {
            DispatchEvent(Event(Event::MouseLeave), this);
            hovered = false;
            return InputResult::Handled;
        }
    }
    return WalkChildrenForInput(Event::MouseMoveClaimed, [](CBaseObject& child) { return child.OnMouseMove(); });
}

// A hovered clickable object claims the button before its children are asked. The event goes to
// the object itself first and then, through the parent's walk, to the parent with this object as
// sender.
int CBaseObject::OnMouseButton(int button, bool down)
{
    if (!visible || disabled) return InputResult::Ignored;
    const int claimed = down ? Event::MouseDown : Event::MouseUp;
    // Only an object the last move reported as entered takes the press.
    if (clickable && hovered) {
        DispatchEvent(Event(claimed), this);
        return InputResult::Handled;
    }
    return WalkChildrenForInput(claimed, [button, down](CBaseObject& child) {
        return down ? child.OnMouseDown(button) : child.OnMouseUp(button);
    });
}

int CBaseObject::OnMouseDown(int button) { return OnMouseButton(button, true); }

int CBaseObject::OnMouseUp(int button) { return OnMouseButton(button, false); }

// Keys ignore hover and clickable. This base handler claims nothing itself, so a key is claimed
// only where an override returns Handled.
int CBaseObject::OnKeyDown(int key)
{
    if (!visible || disabled) return InputResult::Ignored;
    return WalkChildrenForInput(Event::KeyDown, [key](CBaseObject& child) { return child.OnKeyDown(key); });
}

int CBaseObject::OnKeyUp(int key)
{
    if (!visible || disabled) return InputResult::Ignored;
    return WalkChildrenForInput(Event::KeyUp, [key](CBaseObject& child) { return child.OnKeyUp(key); });
}

} // namespace Xal
