#pragma once

namespace Xal {

// Value tweens advanced once a frame. Until tweens land there is nothing to advance.
class CTweenManager {
public:
    void Update(double) {}
};

} // namespace Xal
