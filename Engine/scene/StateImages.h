#pragma once

#include <string>
#include <vector>

namespace Xal {

class CBaseObject;
class CGraphicsObject;

// The pictures of a widget's states, attached to it as children named after the states.
// A texture value without "/" names atlas frames value + "_" + state; otherwise it is a
// folder holding state + ".png". The widget takes the first state's size and its custom
// hot-spot point is reset. Pictures already attached by an earlier call are replaced.
std::vector<CGraphicsObject*> LoadStateImages(CBaseObject& widget, const std::string& texture,
                                              const std::vector<std::string>& states);

// True when texture names a folder rather than atlas frames.
bool IsStateFolder(const std::string& texture);

} // namespace Xal
