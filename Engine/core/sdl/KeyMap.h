#pragma once

#include <SDL_keycode.h>

namespace Xal {

// Virtual-key number of an SDL key, 0 when the key has none.
int VirtualKeyFromSdl(SDL_Keycode key);
// Virtual key for a character typed without a key of its own (compose, input methods).
constexpr int kVirtualKeyPacket = 0xE7;

} // namespace Xal
