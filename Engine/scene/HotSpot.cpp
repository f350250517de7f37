/*
 * Turns pivot names into codes and codes into points of a box, with the middle as the fallback for
 * unknown names and out-of-range codes.
 */
#include "Engine/scene/HotSpot.h"

namespace Xal {

int ParseHotSpot(std::string_view name)
{
    static constexpr std::string_view kNames[] = {"HS_UL",  "HS_MU", "HS_UR", "HS_ML", "HS_MID",
                                                  "HS_MR", "HS_DL", "HS_MD", "HS_DR"};
    for (int code = 0; code < 9; ++code)
        if (name == kNames[code]) return code;
    return HS_MID;
}

Vector HotSpotPivot(int code, const Vector& size, const Vector& custom)
{
    // Must precede the range check, which would turn HS_CUSTOM (9) into HS_MID.
    if (code == HS_CUSTOM) return {custom.x, custom.y, 0.0f};
    if (code < 0 || code > HS_DR) code = HS_MID;
    // Code 5 gives column 2 and row 1, so a 100 x 40 box yields (100, 20).
    const int column = code % 3;
    const int row = code / 3;
    return {size.x * 0.5f * float(column), size.y * 0.5f * float(row), 0.0f};
}

} // namespace Xal
