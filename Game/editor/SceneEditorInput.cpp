// The level editor's mouse and keys: drawing roads, placing and arranging objects.
#include "Engine/core/Engine.h"
#include "Engine/core/Log.h"
#include "Game/editor/SceneEditor.h"
#include "Game/level/houses/BaseHouseObject.h"

#include <cmath>

namespace velkar {

namespace {

constexpr int kLeft = 0;
constexpr int kRight = 1;
// Object keys: a step of the arrows and W, A, S, D, and of the turn keys, plain and with Shift.
constexpr float kStep = 1.0f, kShiftStep = 10.0f;
constexpr float kTurn = 10.0f, kShiftTurn = 45.0f;

bool Held(int key) { return Xal::GetEngine().input.keys[size_t(key)] != 0; }
// Checks the general code as well as the left and right ones, so any of them counts.
bool CtrlHeld() { return Held(Xal::VK::Control) || Held(Xal::VK::LControl) || Held(Xal::VK::RControl); }
bool ShiftHeld() { return Held(Xal::VK::Shift) || Held(Xal::VK::LShift) || Held(Xal::VK::RShift); }
// True when a child or the scene itself has used the input, in which case the level must not react
// to it too.
bool Claimed(int result) { return result == Xal::InputResult::Handled || result == Xal::InputResult::ByDescendant; }

// Measured in the plane; z is ignored.
float Distance(Xal::Vector a, Xal::Vector b) { return std::hypot(a.x - b.x, a.y - b.y); }

} // namespace

int CSceneEditor::OnMouseMove()
{
    // While the text editor runs the level must not change under the scripts it edits.
    if (scriptSession) return Xal::InputResult::Handled;
    const int result = CBaseScene::OnMouseMove();
    const Xal::Vector mouse = MouseInLevel();
    // The offsets of objects on the point stay the same, so placing their views again makes them
    // follow it.
    if (draggedPoint >= 0 && model.IsPoint(draggedPoint)) {
        model.MovePoint(draggedPoint, mouse);
        for (size_t index : model.ObjectsOn(draggedPoint)) PlaceView(model.Objects()[index]);
    }
    // Only the view snaps to the nearest road, or follows the mouse when there is none. The record
    // changes in PlaceHeld.
    if (placing && placing->view) {
        const CEditorLevel::SOnPair on = model.NearestPair(mouse);
        placing->view->SetPosition(on.pair >= 0 ? on.position : mouse);
    }
    Hover();
    return result;
}

int CSceneEditor::OnMouseDown(int button)
{
    if (scriptSession) return Xal::InputResult::Handled;
    const int result = CBaseScene::OnMouseDown(button);
    if (Claimed(result)) return result;
    // Hovering is brought up to date first, so that the drag starts from the point now under the
    // mouse.
    Hover();
    if (mode == PathMode && button == kLeft && CtrlHeld() && hoveredPoint >= 0) draggedPoint = hoveredPoint;
    return result;
}

// Tools act on release. Input used by a child or made while a selector is open is left out, so a
// click in a window does not also change the level.
int CSceneEditor::OnMouseUp(int button)
{
    if (scriptSession) return Xal::InputResult::Handled;
    const int result = CBaseScene::OnMouseUp(button);
    if (Claimed(result) || ShownSelector()) return result;
    Hover();
    switch (mode) {
    case PlacingMode:
    case MovingMode:
        // Left attaches the held object to the road; right throws it away, including one that was
        // picked up from the level.
        if (button == kLeft || button == kRight) PlaceHeld(button == kLeft);
        break;
    case PathMode:
        if (button == kLeft) PathClick();
        else if (button == kRight) selectedPoint = -1;
        break;
    default:
        if (button == kLeft) ObjectsClick();
        break;
    }
    return result;
}

// Draws roads as a chain. On an empty level the first click makes point 0 and selects it; a click
// elsewhere adds point 1, joins 0-1 and selects 1. A right click ends the chain.
void CSceneEditor::PathClick()
{
    // A drag ends on the release even when Ctrl was let go first.
    if (CtrlHeld() || draggedPoint >= 0) {
        draggedPoint = -1;
        return;
    }
    if (hoveredPoint >= 0) {
        // AddPair refuses a pair that already exists, so clicking along an existing road only
        // moves the selection.
        if (selectedPoint >= 0 && hoveredPoint != selectedPoint) model.AddPair(selectedPoint, hoveredPoint);
        selectedPoint = hoveredPoint;
        return;
    }
    if (!model.Points().empty() && selectedPoint < 0) {
        // A new point must join the road: the designer picks the point it leaves from.
        Xal::Info("Select point first!");
        ShowMessage("editor_select_point_first");
        return;
    }
    const int added = model.AddPoint(MouseInLevel());
    if (selectedPoint >= 0) model.AddPair(selectedPoint, added);
    selectedPoint = added;
    ShowMessage("");
}

// Ends placing or moving. With attach the object goes to the nearest road, which may split a pair
// with a new point; otherwise the object and its view are discarded.
void CSceneEditor::PlaceHeld(bool attach)
{
    if (!placing) return;
    if (!attach) {
        if (placing->view) placing->view->Destroy();
        // Must come before ResetTools, which would put an object being moved back into the list.
        placing.reset();
        ResetTools();
        return;
    }
    // The view already sits on the road position shown to the designer, so the object lands where
    // it was seen.
    const Xal::Vector at = placing->view ? placing->view->GetPosition() : MouseInLevel();
    const CEditorLevel::SOnPair on = model.NearestPair(at);
    int standing = -1;
    const int point = model.AttachAt(on.pair, on.f, standing);
    // Without pairs NearestPair gives -1 and AttachAt fails. The object stays held, so the
    // designer can try again or discard it.
    if (point < 0) {
        ShowMessage("editor_no_road");
        return;
    }
    placing->point = point;
    placing->pair = standing;
    // The new point lies where the object was dropped, so an offset left from its old point would
    // shift it away.
    placing->offset = {};
    PlaceView(*placing);
    model.AddObject(std::move(*placing));
    // Moving from the record leaves the pointer set. It is cleared before ResetTools, which would
    // otherwise add the emptied record as well.
    placing.reset();
    ResetTools();
    // ResetTools clears the selection, so the new object, last in the list, is selected after it.
    SelectObject(int(model.Objects().size()) - 1);
}

void CSceneEditor::ObjectsClick()
{
    if (hoveredObject < 0) {
        SelectObject(-1);
        return;
    }
    if (!CtrlHeld()) {
        SelectObject(hoveredObject);
        return;
    }
    // Ctrl: the object is picked up and follows the mouse along the roads again.
    const size_t index = size_t(hoveredObject);
    // Both indices are cleared before the removal, since later objects then move down by one.
    SelectObject(-1);
    hoveredObject = -1;
    placing = std::make_unique<CEditorLevel::SObject>(model.RemoveObject(index));
    mode = MovingMode;
    if (pathButton) pathButton->SetDisabled(true);
}

// Finds what lies under the mouse for the current mode: points in path mode, objects in objects
// mode, nothing while an object is held.
void CSceneEditor::Hover()
{
    const Xal::Vector mouse = MouseInLevel();
    hoveredPoint = mode == PathMode ? model.PointAt(mouse, kPointRadius) : -1;
    int found = -1;
    if (mode == ObjectsMode) {
        // The search starts at the radius, so 30 still counts and 31 does not. Among equally near
        // objects the later one in the list wins.
        float best = kObjectRadius;
        for (size_t i = 0; i < model.Objects().size(); ++i) {
            const CEditorLevel::SObject& object = model.Objects()[i];
            Xal::Vector at = object.view ? object.view->GetPosition() : Xal::Vector{};
            // An object without a view can still be selected at its point.
            if (!object.view && model.IsPoint(object.point)) at = model.Points()[size_t(object.point)].position;
            const float distance = Distance(at, mouse);
            if (distance <= best) {
                best = distance;
                found = int(i);
            }
        }
    }
    if (found == hoveredObject) return;
    const int previous = hoveredObject;
    // Stored before tinting, because Tint compares against the current indices.
    hoveredObject = found;
    Tint(previous);
    Tint(found);
}

void CSceneEditor::SelectObject(int index)
{
    const int previous = selectedObject;
    selectedObject = index;
    Tint(previous);
    Tint(index);
}

// Shows one ring or none from the current selection and hover, so it is called for both the old
// and the new index after they change. Indices outside the list, such as -1, are ignored.
void CSceneEditor::Tint(int index)
{
    if (index < 0 || size_t(index) >= model.Objects().size()) return;
    CBasePathObject* view = model.Objects()[size_t(index)].view;
    if (!view) return;
    // The object's own selection rings: green when selected, orange under the mouse.
    const char* shown = index == selectedObject ? "Selection" : index == hoveredObject ? "SelectionCondition" : "";
    for (const char* ring : {"Selection", "SelectionDisabled", "SelectionCondition"})
        if (Xal::CBaseObject* marker = view->GetChild(ring, false)) marker->SetVisible(std::string(ring) == shown);
}

int CSceneEditor::OnKeyDown(int key)
{
    if (scriptSession) return Xal::InputResult::Handled;
    return CBaseScene::OnKeyDown(key);
}

// Commands run on release and whatever the base scene answered. All but Delete and the object keys
// work in every mode.
int CSceneEditor::OnKeyUp(int key)
{
    if (scriptSession) return Xal::InputResult::Handled;
    const int result = CBaseScene::OnKeyUp(key);
    switch (key) {
    case Xal::VK::Escape:
        CloseSelector();
        ResetTools();
        break;
    case Xal::VK::Delete:
        if (mode == PathMode) DeleteSelectedPoint();
        break;
    case 'M':
        RemoveAll();
        break;
    // Function key codes are consecutive, so F1 plus 2 is F3.
    case Xal::VK::F1 + 2: // F3
        SaveAndPlay();
        break;
    case Xal::VK::F1 + 4: // F5
        EditScripts();
        break;
    default:
        if (mode == ObjectsMode) ObjectKey(key);
        break;
    }
    return result;
}

// Arrow keys and letters change the record's offset, while turning, mirroring and house levels
// change the view and reach the record on saving. Objects without a view are not edited.
void CSceneEditor::ObjectKey(int key)
{
    if (selectedObject < 0 || size_t(selectedObject) >= model.Objects().size()) return;
    CEditorLevel::SObject& object = model.Objects()[size_t(selectedObject)];
    CBasePathObject* view = object.view;
    if (!view) return;
    const float step = ShiftHeld() ? kShiftStep : kStep;
    const float turn = ShiftHeld() ? kShiftTurn : kTurn;
    Xal::Vector move;
    switch (key) {
    case Xal::VK::Left:
    case 'A':
        move.x = -step;
        break;
    case Xal::VK::Right:
    case 'D':
        move.x = step;
        break;
    case Xal::VK::Up:
    case 'W':
        move.y = -step;
        break;
    case Xal::VK::Down:
    case 'S':
        move.y = step;
        break;
    case 'X':
        view->SetRotation(view->GetRotation() + turn);
        return;
    case 'Z':
        view->SetRotation(view->GetRotation() - turn);
        return;
    // Negating x mirrors the object; pressing F again restores it.
    case 'F': {
        Xal::Vector scale = view->GetScale();
        scale.x = -scale.x;
        view->SetScale(scale);
        return;
    }
    // Page Down steps through the house levels and wraps round: with a maximum of 3 the order is
    // 0, 1, 2, 3, 0.
    case Xal::VK::Next:
        if (auto* house = dynamic_cast<CBaseHouseObject*>(view);
            house && (view->GetCategory() == CBasePathObject::House || view->GetCategory() == CBasePathObject::MainHouse)) {
            house->SetLevel(house->GetLevel() >= house->GetMaxLevel() ? 0 : house->GetLevel() + 1, true);
            house->DispatchEvent(Xal::Event("next_level"), this);
        }
        return;
    default:
        return;
    }
    // Keys that do not move the object have returned by now. The object keeps its point however
    // far it is shifted.
    object.offset.x += move.x;
    object.offset.y += move.y;
    PlaceView(object);
}

void CSceneEditor::DeleteSelectedPoint()
{
    if (selectedPoint < 0) return;
    // Deselected before the removal, while the index still names the same object; removing the
    // point may take objects with it and renumber the rest.
    SelectObject(-1);
    DestroyViews(model.RemovePoint(selectedPoint));
    selectedPoint = hoveredPoint = draggedPoint = -1;
    hoveredObject = -1;
}

void CSceneEditor::RemoveAll()
{
    // Puts an object being moved back into the list first, so that Clear returns it and its view
    // is destroyed with the others.
    ForgetSelection();
    DestroyViews(model.Clear());
}

} // namespace velkar
