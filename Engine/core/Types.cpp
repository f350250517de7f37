/*
 * Packs float channels into bytes, clamping first and then dropping the fraction: 300 gives 255,
 * -5 gives 0 and 127.9 gives 127.
 */
#include "Engine/core/Types.h"

#include <algorithm>

namespace Xal {

namespace {
uint8_t Channel(float v) { return uint8_t(std::clamp(v, 0.0f, 255.0f)); }
} // namespace

Color FloatColor::ToColor() const { return Color(Channel(a), Channel(r), Channel(g), Channel(b)); }

} // namespace Xal
