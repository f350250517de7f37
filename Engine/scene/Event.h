#pragma once

#include <string>

namespace Xal {

// What an object reports upward through DispatchEvent.
struct Event {
    enum Type {
        MouseDown = 0,
        MouseUp = 1,
        MouseMoveClaimed = 2,
        KeyDown = 3,
        KeyUp = 4,
        MouseEnter = 5,
        MouseLeave = 6,
        CheckBoxSet = 7,
        CheckBoxCleared = 8,
        WindowConfirmed = 9,
        SliderMoved = 10,
        TextChanged = 11,
        Named = 12,
    };

    std::string name = "Base Event";
    void* data = nullptr;
    int type = MouseDown;
};

} // namespace Xal
