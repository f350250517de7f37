#pragma once

#include "Engine/scene/GraphicsObject.h"

#include <map>
#include <string>

namespace Xal {

// The software cursor: one sprite owned by the engine, outside the scene tree, shown at
// the mouse and drawn after everything else. Its picture is the first of its states in
// name order.
class CCursorObject : public CGraphicsObject {
public:
    CCursorObject();

    void AddState(const std::string& state, const std::string& image) { states[state] = image; }
    const std::map<std::string, std::string>& States() const { return states; }
    // Frame step: the picture of the first state.
    void UpdateImage();
    // Frame step after the scene: follow the mouse and draw on top.
    void DrawAt(const Vector& mouse);
    void SetCursorVisible(bool on) { SetVisible(on); }

private:
    std::map<std::string, std::string> states;
    std::string shownImage;
};

} // namespace Xal
