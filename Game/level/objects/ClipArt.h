#pragma once

#include <string>

namespace Xal {
class CBaseObject;
class CClip;
} // namespace Xal

namespace velkar {

// Loads the clip element of a clip file as a child of owner, named after the element.
// A missing file or element is reported; the clip is then empty (nothing drawn, length 0).
Xal::CClip* AddClip(Xal::CBaseObject& owner, const std::string& file, const std::string& element);

} // namespace velkar
