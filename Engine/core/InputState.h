#pragma once

#include "Engine/core/Types.h"

#include <array>
#include <cstdint>
#include <string>

namespace Xal {

// Keyboard and mouse as the window layer last reported them.
struct CInputState {
    std::u16string lastChar;            // the last typed character
    Vector mouse;                       // logical position
    std::array<uint8_t, 256> keys{};    // 1 while the virtual key is down
    float wheel = 0.0f;                 // last wheel delta, notches x 120
};

// Virtual-key numbers the engine and game use.
namespace VK {
constexpr int Back = 0x08, Tab = 0x09, Return = 0x0D, Shift = 0x10, Control = 0x11, Menu = 0x12,
              Pause = 0x13, Escape = 0x1B, Space = 0x20, Prior = 0x21, Next = 0x22, End = 0x23,
              Home = 0x24, Left = 0x25, Up = 0x26, Right = 0x27, Down = 0x28, Insert = 0x2D,
              Delete = 0x2E, F1 = 0x70, F8 = 0x77, F12 = 0x7B, LShift = 0xA0, RShift = 0xA1,
              LControl = 0xA2, RControl = 0xA3, LMenu = 0xA4, RMenu = 0xA5;
}

} // namespace Xal
