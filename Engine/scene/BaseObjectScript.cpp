// CBaseObject as scripts see it.
#include "Engine/scene/BaseObject.h"
#include "Engine/script/EngineScriptInterface.h"
#include "Engine/script/ScriptClass.h"

namespace Xal {

// Binds the methods under the names scripts call, so renaming a string here breaks the scripts
// that use it. DispatchEvent, GetPosition and IsContains are virtual, so a call through these
// member pointers reaches the override of a derived object.
void RegisterBaseObjectScript(lua_State* L)
{
    using Script::Ownership;
    using C = CBaseObject;
    // AddChild and RemoveChild are overloaded, and the casts pick the versions that take an object
    // pointer; removal by name is not bound. Both need their ownership tag: after AddChild the
    // tree deletes the object, while after RemoveChild the caller has to. A member pointer carries
    // no default arguments, so those of SetColor and SetHotSpot in the header do not come along
    // with the binding.
    Script::CScriptClass<C>(L, "CBaseObject")
        .Constructor<std::string>()
        .Method("GetChild", &C::GetChild)
        .Method("GetPosition", &C::GetPosition)
        .Method("SetPosition", &C::SetPosition)
        .Method("SetPositionF", &C::SetPositionF)
        .Method("GetScale", &C::GetScale)
        .Method("SetScale", &C::SetScale)
        .Method("SetScaleF", &C::SetScaleF)
        .Method("GetSize", &C::GetSize)
        .Method("SetSize", &C::SetSize)
        .Method("SetSizeF", &C::SetSizeF)
        .Method("GetColor", &C::GetColor)
        .Method("SetColor", &C::SetColor)
        .Method("GetRotation", &C::GetRotation)
        .Method("SetRotation", &C::SetRotation)
        .Method("GetId", &C::GetId)
        .Method("GetHotSpot", &C::GetHotSpot)
        .Method("SetHotSpot", &C::SetHotSpot)
        .Method("IsContains", &C::IsContains)
        // The tree owns what is attached to it and gives back what is removed.
        .MethodWithOwnership<Ownership::Adopts>("AddChild", static_cast<void (C::*)(C*)>(&C::AddChild), 1)
        .MethodWithOwnership<Ownership::Releases>("RemoveChild", static_cast<bool (C::*)(C*)>(&C::RemoveChild), 1)
        .Method("RemoveAllChilds", &C::RemoveAllChilds)
        .Method("BringForward", &C::BringForward)
        .Method("BringAfter", &C::BringAfter)
        .Method("BringBefore", &C::BringBefore)
        .Method("BringBackward", &C::BringBackward)
        .Method("SetLayer", &C::SetLayer)
        .Method("GetLayer", &C::GetLayer)
        .Method("Destroy", &C::Destroy)
        .Method("SetClickable", &C::SetClickable)
        .Method("SetDisabled", &C::SetDisabled)
        .Method("SetVisible", &C::SetVisible)
        .Method("DispatchEvent", &C::DispatchEvent)
        .Method("GetParent", &C::GetParent);
}

} // namespace Xal
