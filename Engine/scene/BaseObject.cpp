#include "Engine/scene/BaseObject.h"

#include "Engine/core/Engine.h"
#include "Engine/core/Log.h"
#include "Engine/scene/LoadBudget.h"

#include <algorithm>
#include <utility>

namespace Xal {

namespace {

constexpr float kDegreesToRadians = 3.1415927f / 180.0f;

// The logical screen, the box of an object without a sized parent.
Vector ScreenSize()
{
    return HasEngine() ? GetEngine().logicalSize : Vector(1024, 768, 0);
}

} // namespace

CBaseObject::CBaseObject(std::string objectName) : name(std::move(objectName))
{
    requestedTransform = transform;
    CountBuiltObject();
}

CBaseObject::~CBaseObject() = default; // children go with their unique_ptrs

void CBaseObject::DispatchEvent(Event, CBaseObject*) {}

// Returns the position as it was asked for, relative to the anchor; the anchored result is in
// GetTransform().
Vector CBaseObject::GetPosition() const { return requestedTransform.position; }

// Maps the four corners of the size box through the world matrix, so rotation and scale count in
// the hit test. It also stores them in corners, which GetCorners then returns.
bool CBaseObject::IsContains(const Vector& point)
{
    const Matrix2D m = DrawingMatrix(GetWorldTransform());
    corners = {m.Apply({0, 0, 0}), m.Apply({size.x, 0, 0}), m.Apply({size.x, size.y, 0}), m.Apply({0, size.y, 0})};
    return PolygonContains(corners.data(), corners.size(), point);
}

// The mouse and key handlers live in BaseObjectInput.cpp.

void CBaseObject::OnDeviceLost()
{
    // Run as a pass so that a child removed by RemoveAllChilds inside its own handler stays alive
    // until the walk is over.
    const bool wasIterating = BeginPass();
    for (size_t i = children.size(); i-- > 0;)
        if (i < children.size()) children[i]->OnDeviceLost();
    EndPass(wasIterating);
}

void CBaseObject::OnDeviceRestored()
{
    const bool wasIterating = BeginPass();
    for (size_t i = children.size(); i-- > 0;)
        if (i < children.size()) children[i]->OnDeviceRestored();
    EndPass(wasIterating);
}

// The returned flag must go to the matching EndPass. A nested pass gets true, so its end leaves
// iterating set and frees nothing; only the outermost end does.
bool CBaseObject::BeginPass()
{
    const bool wasIterating = iterating;
    iterating = true;
    return wasIterating;
}

void CBaseObject::EndPass(bool wasIterating)
{
    iterating = wasIterating;
    if (!wasIterating) removedDuringPass.clear();
}

int CBaseObject::Update()
{
    if (!pendingChildren.empty()) {
        // Moved to a local list first: if this Update runs inside another pass on the same object,
        // AddChild pushes into pendingChildren again, which must not disturb this loop.
        std::vector<std::unique_ptr<CBaseObject>> waiting = std::move(pendingChildren);
        pendingChildren.clear();
        for (auto& child : waiting) {
            // Cleared so that AddChild sees an object without an owner and takes the released
            // pointer directly.
            child->pendingOwner = nullptr;
            if (child->destroyed) {
                OnChildRemoved(child.get()); // destroyed before it was attached
                continue;
            }
            AddChild(child.release());
        }
    }
    if (children.empty()) return 0;
    if (!pendingCommands.empty()) {
        std::vector<SReorderCommand> commands = std::move(pendingCommands);
        pendingCommands.clear();
        for (const SReorderCommand& command : commands) {
            if (command.code <= SReorderCommand::ChildAfter) {
                ReorderChild(command.code, command.a, command.b);
            } else if (parent) {
                // Self codes 4 to 7 become child codes 0 to 3, so SelfBefore (6) turns into
                // ChildBefore (2), with this as the child and a as the sibling. When the parent is
                // itself in its update pass, it queues the command once more for its own next
                // update. Without a parent the command is dropped.
                parent->ReorderChild(command.code - SReorderCommand::SelfForward, this, command.a);
            }
        }
    }
    // A hidden object still attaches its waiting children above, but its children are neither
    // updated nor swept until it is visible again.
    if (!visible) return 1;

    const bool wasIterating = BeginPass();
    int result = 0;
    for (size_t i = children.size(); i-- > 0;) {
        if (i >= children.size()) continue; // a handler removed children
        CBaseObject& child = *children[i];
        if (child.destroyed) continue;
        result = child.Update();
        // Results 0 and 1 let the walk go on; any other value stops it and is passed up, though
        // the sweep below still runs.
        if (result != 0 && result != 1) break;
    }
    EndPass(wasIterating);
    // Only the outermost pass may erase children, since an outer walk still holds an index into
    // the list.
    if (!iterating) {
        // Swept one at a time, so that each leaves through OnChildRemoved.
        for (size_t i = 0; i < children.size();) {
            if (!children[i]->destroyed) {
                ++i;
                continue;
            }
            std::unique_ptr<CBaseObject> swept = std::move(children[i]);
            children.erase(children.begin() + std::ptrdiff_t(i));
            OnChildRemoved(swept.get());
        }
    }
    return result;
}

// Walks from the first child to the last, the opposite of Update and input, so that higher layers
// are painted over lower ones.
int CBaseObject::Draw()
{
    if (!visible) return 1;
    const bool wasIterating = BeginPass();
    int result = 0;
    for (size_t i = 0; i < children.size(); ++i) {
        const int drawn = children[i]->Draw();
        if (drawn != 0 && drawn != 1) {
            result = drawn;
            break;
        }
    }
    EndPass(wasIterating);
    return result;
}

void CBaseObject::AddChild(CBaseObject* child)
{
    if (!child) {
        Info("Child is NULL!");
        return;
    }
    if (child == this) {
        Info("You try to add object as his child! %s", name.c_str());
        return;
    }
    if (IsAncestorOrSelf(child)) {
        Info("Object - %s contains %s and cannot become its child!", child->name.c_str(), name.c_str());
        return;
    }
    // The root of the scene tree belongs to the engine, not to any parent.
    if (HasEngine() && child == &GetEngine().scenes.Root()) {
        Info("Object - %s is the root of the scene tree and cannot become a child of %s!", child->name.c_str(),
             name.c_str());
        return;
    }
    std::unique_ptr<CBaseObject> owned;
    if (CBaseObject* oldParent = child->parent ? child->parent : child->pendingOwner) {
        if (child->parent)
            Info("Object - %s was already added to parent %s!'", child->name.c_str(), child->parent->name.c_str());
        owned = oldParent->TakeChild(child);
        child->parent = nullptr;
        child->transform.parent = nullptr;
    }
    if (!owned) owned.reset(child);
    if (iterating) {
        child->pendingOwner = this;
        pendingChildren.push_back(std::move(owned));
        return;
    }
    // Inserted after the last child of the same or a lower layer: the list stays sorted
    // exactly as a stable sort would leave it, without sorting every time.
    const auto at = std::upper_bound(children.begin(), children.end(), child->layer,
                                     [](int value, const auto& c) { return value < c->layer; });
    children.insert(at, std::move(owned));
    child->parent = this;
    child->transform.parent = &transform;
    child->UpdateWorldTransform();
    child->Reanchor();
    OnChildAdded(child);
    child->OnAttached();
    maxChildLayer = std::max(maxChildLayer, child->layer);
    // Moves the child asked for before it had a parent happen now: a child below a modal
    // window is not updated, so it would never make them itself.
    if (!child->pendingCommands.empty()) {
        std::vector<SReorderCommand> kept;
        for (const SReorderCommand& command : std::exchange(child->pendingCommands, {})) {
            if (command.code > SReorderCommand::ChildAfter) ReorderChild(command.code - SReorderCommand::SelfForward, child, command.a);
            else kept.push_back(command);
        }
        child->pendingCommands = std::move(kept);
    }
}

// Moves the child out of whichever list holds it. Looking in removedDuringPass as well rescues an
// object that was removed and added again within one pass. The parent pointers are left to the
// caller.
std::unique_ptr<CBaseObject> CBaseObject::TakeChild(CBaseObject* child)
{
    for (auto* list : {&children, &pendingChildren, &removedDuringPass}) {
        auto it = std::find_if(list->begin(), list->end(), [child](const auto& c) { return c.get() == child; });
        if (it == list->end()) continue;
        std::unique_ptr<CBaseObject> owned = std::move(*it);
        list->erase(it);
        child->pendingOwner = nullptr;
        OnChildRemoved(child);
        return owned;
    }
    return nullptr;
}

bool CBaseObject::IsAncestorOrSelf(const CBaseObject* object) const
{
    for (const CBaseObject* up = this; up; up = up->parent ? up->parent : up->pendingOwner)
        if (up == object) return true;
    return false;
}

// Works on attached children only; one still waiting in pendingChildren gives false. The removal
// takes effect at once even during a pass, which is why the walks check their index again.
bool CBaseObject::RemoveChild(CBaseObject* child)
{
    auto it = std::find_if(children.begin(), children.end(), [child](const auto& c) { return c.get() == child; });
    if (it == children.end()) return false;
    TakeChild(child).release(); // ownership goes back to the caller
    child->parent = nullptr;
    child->transform.parent = nullptr;
    // The cached world placement of the old parent is dropped, so the object's own transform
    // stands alone again.
    child->parentWorld = Transform();
    child->UpdateWorldTransform();
    return true;
}

// Takes the first attached child of that name, in layer order; the caller owns the result and gets
// null when there is none.
CBaseObject* CBaseObject::RemoveChild(const std::string& childName)
{
    for (const auto& child : children)
        if (child->name == childName) {
            CBaseObject* found = child.get();
            RemoveChild(found);
            return found;
        }
    return nullptr;
}

// Empties the list before any hook runs, so OnChildRemoved sees no children. Outside a pass the
// children are deleted on return; those in pendingChildren stay.
void CBaseObject::RemoveAllChilds()
{
    std::vector<std::unique_ptr<CBaseObject>> removed = std::move(children);
    children.clear();
    for (const auto& child : removed) {
        child->parent = nullptr;
        child->transform.parent = nullptr;
        OnChildRemoved(child.get());
    }
    // During a pass one of them may be running its handler: it is deleted when the pass ends
    // (and a Destroy of its own meanwhile only marks it).
    if (iterating)
        for (auto& child : removed) {
            child->pendingOwner = this;
            removedDuringPass.push_back(std::move(child));
        }
}

// Searches depth first, so a match deep inside an earlier child wins over a later direct child.
// Attached children come before waiting ones.
CBaseObject* CBaseObject::GetChild(const std::string& childName, bool recursive) const
{
    for (const auto* list : {&children, &pendingChildren}) {
        for (const auto& child : *list) {
            if (child->name == childName) return child.get();
            if (recursive)
                if (CBaseObject* found = child->GetChild(childName, true)) return found;
        }
    }
    return nullptr;
}

void CBaseObject::SetPosition(const Vector& position)
{
    transform.position = position;
    requestedTransform = transform;
    // With a parent, Reanchor makes this call itself once the final local position is known.
    if (!parent) OnPositionChanged();
    Reanchor();
}

void CBaseObject::SetScale(const Vector& scale)
{
    transform.scale = scale;
    OnScaleChanged();
    UpdateWorldTransform();
}

void CBaseObject::SetSize(const Vector& newSize)
{
    size = newSize;
    // The pivot depends on the size, so it is recomputed before the world transforms are pushed
    // down. Reanchor follows because the children's anchors are measured from this size.
    transform.hotSpotOffset = HotSpotPivot(hotSpot, size, customHotSpot);
    UpdateWorldTransform();
    OnSizeChanged();
    Reanchor();
}

// Wraps by a single turn: 370 becomes 10 and -90 becomes 270. Input from -360 to below 720
// therefore ends between 0 and 360.
void CBaseObject::SetRotation(float degrees)
{
    rotationDegrees = degrees;
    if (rotationDegrees >= 360.0f) rotationDegrees -= 360.0f;
    else if (rotationDegrees < 0.0f) rotationDegrees += 360.0f;
    transform.rotation = rotationDegrees * kDegreesToRadians;
    OnRotationChanged();
    UpdateWorldTransform();
}

void CBaseObject::SetHotSpot(int code, const Vector& custom)
{
    hotSpot = code;
    customHotSpot = custom;
    transform.hotSpotOffset = HotSpotPivot(hotSpot, size, customHotSpot);
    UpdateWorldTransform();
    OnHotSpotChanged();
}

// Only alpha is inherited. Each child's own alpha is scaled by ours: 128 over a child's 200 gives
// 128 / 255 * 200, cut to 100. Passing own as false keeps ownColor intact, so repeated fades do
// not add up.
void CBaseObject::SetColor(Color c, bool own)
{
    if (own) ownColor = c;
    color = c;
    OnColorChanged();
    for (const auto& child : children) {
        Color inherited = child->ownColor;
        const auto alpha = static_cast<uint32_t>(float(color.A()) / 255.0f * float(inherited.A()));
        inherited.argb = (inherited.argb & 0x00FFFFFFu) | (alpha << 24);
        child->SetColor(inherited, false);
    }
}

void CBaseObject::SetLayer(int value)
{
    layer = value;
    if (parent) {
        // Raised before any later ChildToFront, which relies on it to find a layer above the
        // siblings; it is not lowered when a layer drops.
        parent->maxChildLayer = std::max(parent->maxChildLayer, value);
        parent->SortChildren();
    }
}

void CBaseObject::SortChildren()
{
    std::stable_sort(children.begin(), children.end(),
                     [](const auto& a, const auto& b) { return a->layer < b->layer; });
}

void CBaseObject::ReorderChild(int code, CBaseObject* child, CBaseObject* other)
{
    if (iterating) {
        pendingCommands.push_back({code, child, other});
        return;
    }
    // Compares addresses only, because the child may have been deleted since the command was
    // queued.
    const bool ours = std::any_of(children.begin(), children.end(), [child](const auto& c) { return c.get() == child; });
    if (!ours) return; // the child left us while the command waited
    switch (code) {
    // With a highest layer of 5 the child gets 6, and SetLayer raises maxChildLayer to 6, so the
    // next one brought forward gets 7.
    case SReorderCommand::ChildToFront: child->SetLayer(maxChildLayer + 1); break;
    case SReorderCommand::ChildToBack: child->SetLayer(0); break;
    case SReorderCommand::ChildBefore: if (other) child->SetLayer(other->layer - 1); break;
    case SReorderCommand::ChildAfter: if (other) child->SetLayer(other->layer + 1); break;
    default: break;
    }
}

void CBaseObject::BringForward()
{
    if (parent) parent->ReorderChild(SReorderCommand::ChildToFront, this, nullptr);
    else pendingCommands.push_back({SReorderCommand::SelfForward, nullptr, nullptr});
}

void CBaseObject::BringBackward()
{
    if (parent) parent->ReorderChild(SReorderCommand::ChildToBack, this, nullptr);
    else pendingCommands.push_back({SReorderCommand::SelfBackward, nullptr, nullptr});
}

void CBaseObject::BringBefore(CBaseObject* other)
{
    // The child form carries this and then the sibling; the queued self form carries the sibling
    // in a, where Update looks for it.
    if (parent) parent->ReorderChild(SReorderCommand::ChildBefore, this, other);
    else pendingCommands.push_back({SReorderCommand::SelfBefore, other, nullptr});
}

void CBaseObject::BringAfter(CBaseObject* other)
{
    if (parent) parent->ReorderChild(SReorderCommand::ChildAfter, this, other);
    else pendingCommands.push_back({SReorderCommand::SelfAfter, other, nullptr});
}

void CBaseObject::SetDisabled(bool on)
{
    disabled = on;
    OnDisabledChanged();
}

void CBaseObject::Destroy()
{
    // Only marked, never deleted here: an attached object goes with its parent's next
    // update pass; a detached one belongs to whoever holds it (a script handle, the code that
    // made it, a list waiting to attach it) and is swept as soon as it is attached. Deleting
    // at once would pull the object from under a caller that is still running on it (a
    // script's init code, an engine root, a handle).
    destroyed = true;
}

// Refreshes the cached parent placement from the top down: a child reads our world transform,
// which is right only once our own parentWorld is.
void CBaseObject::UpdateWorldTransform()
{
    if (parent) parentWorld = parent->GetWorldTransform();
    for (const auto& child : children) {
        child->OnTransformChanged();
        child->UpdateWorldTransform();
    }
}

void CBaseObject::Reanchor()
{
    // Each object of the subtree is visited once: our own world record is refreshed here and
    // every child refreshes its own as it re-anchors.
    if (parent) parentWorld = parent->GetWorldTransform();
    if (!parent) {
        for (const auto& child : children) {
            child->OnTransformChanged();
            child->Reanchor();
        }
        return;
    }
    Vector box = parent->size;
    // A parent with no size in either direction would put all anchors on one point, so the screen
    // stands in for its box.
    if (box.x == 0.0f && box.y == 0.0f) box = ScreenSize();
    const float hw = box.x * 0.5f;
    const float hh = box.y * 0.5f;
    const Vector requested = requestedTransform.position;

    // The code is a cell of a 3 by 3 grid, column code % 3 and row code / 3, each shifted to -1, 0
    // or 1; a code outside it counts as the middle. SetAnchor only stores the code, so a new
    // anchor shows at the next Reanchor.
    const int anchorCode = (anchor >= 0 && anchor <= HS_DR) ? anchor : HS_MID;
    Vector local = requested;
    local.x = requested.x + hw * float(anchorCode % 3 - 1);
    local.y = requested.y + hh * float(anchorCode / 3 - 1);

    // Moves the origin from the box centre to the parent's hot spot. In an 800 x 600 parent, (-10,
    // 20) at anchor 2 gives (390, -280) from the centre; with parent hot spot 0 it becomes (790,
    // 20). A hot spot outside the grid gets no correction.
    const int pivot = parent->hotSpot;
    if (pivot >= 0 && pivot <= HS_DR) {
        local.x -= hw * float(pivot % 3 - 1);
        local.y -= hh * float(pivot / 3 - 1);
    }
    transform.position = local;
    OnPositionChanged();
    for (const auto& child : children) {
        child->OnTransformChanged();
        child->Reanchor();
    }
}

bool PolygonContains(const Vector* polygon, size_t count, const Vector& point)
{
    if (count < 3) return false;
    // Winding number: count the edges that cross the point's horizontal line upward on its
    // left minus those crossing downward; non-zero means the polygon goes around the point.
    const auto side = [&](const Vector& a, const Vector& b) {
        return (b.x - a.x) * (point.y - a.y) - (point.x - a.x) * (b.y - a.y);
    };
    int winding = 0;
    for (size_t i = 0; i < count; ++i) {
        const Vector& a = polygon[i];
        const Vector& b = polygon[(i + 1) % count];
        // One end of an edge counts and the other does not, so a corner level with the point is
        // not counted twice. For the square (0,0), (10,0), (10,10), (0,10) and point (5,5), only
        // the edge at x = 10 counts, with side 50, and the winding is 1. For (-5,5) the edge at x
        // = 0 takes it back to 0.
        if (a.y <= point.y) {
            if (b.y > point.y && side(a, b) > 0) ++winding;
        } else if (b.y <= point.y && side(a, b) < 0) {
            --winding;
        }
    }
    return winding != 0;
}

} // namespace Xal
