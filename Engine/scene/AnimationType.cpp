/*
 * Finds a name's position in a table whose order must match the AnimationType values; the
 * comparison is exact, case included.
 */
#include "Engine/scene/AnimationType.h"

namespace Xal {

int ParseAnimationType(std::string_view name)
{
    static constexpr std::string_view kNames[] = {"forwardOnce", "backwardOnce", "forwardLoop", "backwardLoop",
                                                  "pingPong"};
    for (int type = 0; type < 5; ++type)
        if (name == kNames[type]) return type;
    return -1;
}

} // namespace Xal
