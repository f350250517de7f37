// The level editor's road drawing in path mode: pairs, the line to the mouse, points.
#include "Engine/core/Engine.h"
#include "Game/editor/SceneEditor.h"

namespace velkar {

namespace {

constexpr float kLineWidth = 2.0f;
const Xal::Color kRoad(200, 255, 255, 255);
const Xal::Color kPointBorder(255, 40, 30, 20);
const Xal::Color kPointFill(255, 255, 255, 255);
const Xal::Color kHoveredFill(255, 255, 220, 60);
const Xal::Color kSelectedFill(255, 60, 200, 80);

// A filled square of the given half size: one line as thick as the square is high.
void Square(Xal::CRender& render, Xal::Vector centre, float half, Xal::Color colour)
{
    render.DrawLine({centre.x - half, centre.y, 0.0f}, {centre.x + half, centre.y, 0.0f}, half, colour);
}

} // namespace

// The base scene draws first, so the roads lie over the picture and the objects.
int CSceneEditor::Draw()
{
    const int result = CBaseScene::Draw();
    if (mode == PathMode && visible) DrawRoads();
    return result;
}

// Pairs, the line to the mouse and the points are drawn in this order, so the squares cover the
// line ends.
void CSceneEditor::DrawRoads()
{
    Xal::CRender& render = Xal::GetEngine().render;
    const Xal::Vector origin = objectsContainer ? objectsContainer->GetWorldTransform().position : Xal::Vector{};
    // The reverse of MouseInLevel: with the layer at (50, 20), point (300, 200) is drawn at (350,
    // 220).
    auto onScreen = [&origin](Xal::Vector at) { return Xal::Vector{at.x + origin.x, at.y + origin.y, 0.0f}; };
    const auto& points = model.Points();
    // Pair ends index the points unchecked, which relies on the model holding only pairs of
    // existing points.
    for (const CEditorLevel::SPair& pair : model.Pairs())
        render.DrawLine(onScreen(points[size_t(pair.p1)].position), onScreen(points[size_t(pair.p2)].position),
                        kLineWidth, kRoad);
    // The mouse is already in screen space, so it is not shifted.
    if (model.IsPoint(selectedPoint))
        render.DrawLine(onScreen(points[size_t(selectedPoint)].position), Xal::GetEngine().input.mouse, kLineWidth, kRoad);
    for (size_t i = 0; i < points.size(); ++i) {
        const Xal::Vector at = onScreen(points[i].position);
        const int index = int(i);
        // The larger square goes first; the smaller one over it leaves a border 2 wide (9.5 -
        // 7.5).
        Square(render, at, kPointOuter, kPointBorder);
        // Selection outranks hovering when a point is both.
        Square(render, at, kPointInner, index == selectedPoint  ? kSelectedFill
                                        : index == hoveredPoint ? kHoveredFill
                                                                : kPointFill);
    }
}

} // namespace velkar
