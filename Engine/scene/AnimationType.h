#pragma once

#include <string_view>

namespace Xal {

// How frame animations and clips run.
enum AnimationType {
    ForwardOnce = 0,
    BackwardOnce = 1,
    ForwardLoop = 2,
    BackwardLoop = 3,
    PingPong = 4,
};

// "forwardOnce" ... "pingPong"; -1 for any other name.
int ParseAnimationType(std::string_view name);

} // namespace Xal
