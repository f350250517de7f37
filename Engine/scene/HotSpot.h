#pragma once

#include "Engine/core/Types.h"

#include <string_view>

namespace Xal {

// Pivot and anchor codes: a point of a box, row by row from the upper left.
enum HotSpotCode {
    HS_UL = 0,
    HS_MU = 1,
    HS_UR = 2,
    HS_ML = 3,
    HS_MID = 4,
    HS_MR = 5,
    HS_DL = 6,
    HS_MD = 7,
    HS_DR = 8,
    HS_CUSTOM = 9,
};

// "HS_UL" .. "HS_DR"; anything else (including empty) is HS_MID.
int ParseHotSpot(std::string_view name);
// The point of a w x h box the code names (custom for HS_CUSTOM); z is 0.
Vector HotSpotPivot(int code, const Vector& size, const Vector& custom);

} // namespace Xal
