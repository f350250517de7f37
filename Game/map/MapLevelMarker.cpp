/*
 * Sets up a level's marker on the map: its number label moves to a shared container, its size
 * follows the inner button, and its stars are placed from configuration values.
 */
#include "Game/map/MapLevelMarker.h"

#include "Engine/core/Engine.h"
#include "Engine/scene/GraphicsObject.h"
#include "Game/menu/Placement.h"

namespace game {

void CMapLevelMarker::Attach(Xal::CBaseObject* labelsContainer)
{
    MoveKeepingPlacement(GetChild("num_label", false), labelsContainer);
    if (Xal::CBaseObject* button = Button()) {
        SetSize(button->GetSize());
        Reanchor();
    }
}

void CMapLevelMarker::SetStars(int n)
{
    if (!Xal::HasEngine()) return;
    const Xal::CConfig& config = Xal::GetEngine().config;
    std::string path;
    config.GetString("map_marker_star_path", path);
    for (int i = 1; i <= n; ++i) {
        // The total is part of the key, so each star count has its own layout: for n = 2 the first
        // star reads "map_marker_stars_2_star_1_pos_x".
        const std::string key = "map_marker_stars_" + std::to_string(n) + "_star_" + std::to_string(i);
        float x = 0.0f;
        float y = 0.0f;
        int rotate = 0;
        config.GetFloat(key + "_pos_x", x);
        config.GetFloat(key + "_pos_y", y);
        config.GetInt(key + "_rotate", rotate);
        float degrees = float(rotate);
        // One turn is added or removed: -30 becomes 330 and 390 becomes 30.
        if (degrees < 0.0f) degrees += 360.0f;
        else if (degrees >= 360.0f) degrees -= 360.0f;
        auto star = std::make_unique<Xal::CGraphicsObject>(kStarName);
        star->SetTexture(path);
        star->SetPosition({x, y, 0.0f});
        star->SetRotation(degrees);
        AddChild(std::move(star));
    }
}

} // namespace game
