#include "Engine/core/Types.h"

#include <algorithm>
#include <cmath>

namespace Xal {

namespace {
// NaN (a mix of huge channels) reads 0; a plain conversion of it is undefined.
uint8_t Channel(float v) { return std::isnan(v) ? 0 : uint8_t(std::clamp(v, 0.0f, 255.0f)); }
} // namespace

Color FloatColor::ToColor() const { return Color(Channel(a), Channel(r), Channel(g), Channel(b)); }

} // namespace Xal
