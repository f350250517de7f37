#pragma once

#include "Engine/core/LifeSignal.h"
#include "Engine/core/Types.h"
#include "Engine/scene/Event.h"
#include "Engine/scene/HotSpot.h"
#include "Engine/scene/Transform.h"

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace pugi {
class xml_node;
}

namespace Xal {

class CBaseObject;

// A deferred change of the children's order.
struct SReorderCommand {
    enum Code {
        ChildToFront = 0,
        ChildToBack = 1,
        ChildBefore = 2,
        ChildAfter = 3,
        SelfForward = 4,
        SelfBackward = 5,
        SelfBefore = 6,
        SelfAfter = 7,
    };
    int code = 0;
    CBaseObject* a = nullptr;
    CBaseObject* b = nullptr;
};

// A node of the scene tree: placement relative to the parent, anchoring, layers, opacity
// inherited from the parent, and the update, draw and input passes over its children.
// A parent owns its children; changes made while a pass walks them wait for the next
// update pass.
class CBaseObject {
public:
    explicit CBaseObject(std::string name = "UnnamedObject");
    CBaseObject(const CBaseObject&) = delete;
    CBaseObject& operator=(const CBaseObject&) = delete;

    virtual ~CBaseObject();
    virtual void DispatchEvent(Event event, CBaseObject* sender);
    virtual Vector GetPosition() const;
    virtual bool IsContains(const Vector& point);
    virtual int OnMouseMove();
    virtual int OnMouseDown(int button);
    virtual int OnMouseUp(int button);
    virtual int OnKeyUp(int key);
    virtual int OnKeyDown(int key);
    virtual void OnDeviceLost();
    virtual void OnDeviceRestored();
    virtual int Update();
    virtual int Draw();
    virtual void OnPositionChanged() {}
    virtual void OnRotationChanged() {}
    virtual void OnScaleChanged() {}
    virtual void OnSizeChanged() {}
    virtual void OnColorChanged() {}
    virtual void OnHotSpotChanged() {}
    virtual void LoadAttributes(const pugi::xml_node&) {}
    virtual void OnLoaded() {}
    virtual void OnTransformChanged() {}
    virtual void OnDisabledChanged() {}
    virtual void OnChildAdded(CBaseObject*) {}
    virtual void OnAttached() {}
    virtual bool IsInputTransparent() const { return false; }
    // A child left this object (removed, destroyed or swept; still alive during the call):
    // whatever the object remembers of it must be forgotten here.
    virtual void OnChildRemoved(CBaseObject*) {}

    // Tree. AddChild adopts the object (the tree owns it from now on); RemoveChild hands
    // ownership back to the caller.
    void AddChild(CBaseObject* child);
    void AddChild(std::unique_ptr<CBaseObject> child) { AddChild(child.release()); }
    bool RemoveChild(CBaseObject* child);
    CBaseObject* RemoveChild(const std::string& childName);
    void RemoveAllChilds();
    CBaseObject* GetChild(const std::string& childName, bool recursive) const;
    CBaseObject* GetParent() const { return parent; }
    const std::string& GetId() const { return name; }
    void SetId(const std::string& id) { name = id; }
    size_t ChildCount() const { return children.size(); }
    CBaseObject* ChildAt(size_t index) const { return children[index].get(); }

    // Placement.
    void SetPosition(const Vector& position);
    void SetPositionF(float x, float y, float z) { SetPosition({x, y, z}); }
    void SetScale(const Vector& scale);
    void SetScaleF(float x, float y, float z) { SetScale({x, y, z}); }
    Vector GetScale() const { return transform.scale; }
    void SetSize(const Vector& size);
    void SetSizeF(float x, float y, float z) { SetSize({x, y, z}); }
    Vector GetSize() const { return size; }
    void SetRotation(float degrees);
    float GetRotation() const { return rotationDegrees; }
    void SetHotSpot(int code, const Vector& custom = {});
    int GetHotSpot() const { return hotSpot; }
    void SetAnchor(int code) { anchor = code; }
    int GetAnchor() const { return anchor; }
    void SetColor(Color c, bool own = true);
    Color GetColor() const { return color; }
    Color GetOwnColor() const { return ownColor; }

    // Order among siblings.
    void SetLayer(int value);
    int GetLayer() const { return layer; }
    int GetMaxChildLayer() const { return maxChildLayer; }
    void BringForward();
    void BringBackward();
    void BringBefore(CBaseObject* other);
    void BringAfter(CBaseObject* other);

    // Flags.
    void SetClickable(bool on) { clickable = on; }
    bool IsClickable() const { return clickable; }
    void SetDisabled(bool on);
    bool IsDisabled() const { return disabled; }
    void SetVisible(bool on) { visible = on; }
    bool IsVisible() const { return visible; }
    bool IsDestroyed() const { return destroyed; }
    bool IsHovered() const { return hovered; }
    void SetHovered(bool on) { hovered = on; }

    // Script handles watch it to refuse use after the object is deleted.
    const CLifeSignal& LifeSignal() const { return lifeSignal; }

    // Screen files: LoadFromFile reads a whole file into this object; LoadFromXML reads
    // one element into it (childTarget none) or builds the "object" elements from element
    // on into childTarget.
    void LoadFromFile(const std::string& path);
    void LoadFromXML(const pugi::xml_node& element, CBaseObject* childTarget);

    // Deferred deletion: the parent's next update pass deletes the object (also when it
    // still waits to be attached); an object with no parent is deleted at once (it must
    // then own itself, i.e. come from new).
    void Destroy();

    // The world placement (the parent's cached world record combined with our own).
    Transform GetWorldTransform() const { return transform.CombinedWith(parentWorld); }
    const Transform& GetTransform() const { return transform; }
    const Transform& GetRequestedTransform() const { return requestedTransform; }
    const std::array<Vector, 4>& GetCorners() const { return corners; }
    void UpdateWorldTransform();
    void Reanchor();

protected:
    bool IsIterating() const { return iterating; }
    // The base mouse-button handler, shared by OnMouseDown and OnMouseUp.
    int OnMouseButton(int button, bool down);
    // Offers an input call to the children top-most first; a child's own claim (2) is
    // reported with DispatchEvent(Event(claimedEvent), child) and becomes 3.
    int WalkChildrenForInput(int claimedEvent, const std::function<int(CBaseObject&)>& call);
    // Applies the reorder a request implies for one of our children, or queues it while a
    // pass walks the children.
    void ReorderChild(int code, CBaseObject* child, CBaseObject* other);
    void SortChildren();
    // Visits children from the top-most down, skipping destroyed ones, for input handlers:
    // results 0 and 1 go on to the next child, any other ends the walk and names the child.
    template <typename Visit>
    int ForEachTopMostFirst(Visit visit, CBaseObject** claimer = nullptr);
    // A pass over the children starts and ends; the end frees what was removed during it.
    // Passes may nest (a handler can start another pass on the same object).
    bool BeginPass();
    void EndPass(bool wasIterating);

    std::vector<SReorderCommand> pendingCommands;
    std::string name;
    Transform transform;
    Vector size;
    Color color;
    Color ownColor;
    int anchor = HS_MID;
    bool visible = true;
    bool disabled = false;
    bool destroyed = false;
    int hotSpot = HS_MID;
    Vector customHotSpot;
    float rotationDegrees = 0.0f;
    bool clickable = false;
    bool hovered = false;
    CBaseObject* parent = nullptr;
    int maxChildLayer = 0;
    int layer = 0;
    Transform requestedTransform;
    std::array<Vector, 4> corners{};
    std::vector<std::unique_ptr<CBaseObject>> children;
    std::vector<std::unique_ptr<CBaseObject>> pendingChildren;
    Transform parentWorld;
    bool iterating = false;
    // The object whose waiting lists own this one: pendingChildren while it waits to be
    // attached, removedDuringPass until the pass that removed it ends.
    CBaseObject* pendingOwner = nullptr;
    // Children removed while a pass walked them: deleted when the pass ends, because one of
    // them may be the object whose handler is running.
    std::vector<std::unique_ptr<CBaseObject>> removedDuringPass;
    CLifeSignal lifeSignal;

private:
    // Takes child out of children or pendingChildren (OnChildRemoved runs); none when it
    // is in neither.
    std::unique_ptr<CBaseObject> TakeChild(CBaseObject* child);
    bool IsAncestorOrSelf(const CBaseObject* object) const;
};

template <typename Visit>
int CBaseObject::ForEachTopMostFirst(Visit visit, CBaseObject** claimer)
{
    const bool wasIterating = BeginPass();
    int result = 0;
    for (size_t i = children.size(); i-- > 0;) {
        if (i >= children.size()) continue; // a handler removed children
        if (children[i]->destroyed) continue;
        const int r = visit(*children[i]);
        if (r == 0 || r == 1) continue;
        result = r;
        if (claimer) *claimer = children[i].get();
        break;
    }
    EndPass(wasIterating);
    return result;
}

// The winding-number test: true when the closed polygon goes around point.
bool PolygonContains(const Vector* polygon, size_t count, const Vector& point);

} // namespace Xal
