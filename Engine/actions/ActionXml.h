#pragma once

#include <string>

namespace pugi {
class xml_node;
}

namespace Xal {

class CBaseObject;

// Reading action elements. Each reader reports what is wrong and answers false.
namespace ActionXml {

// A number attribute by the rule of every data file: missing gives fallback; present but
// not a number ("nan", "inf" and hexadecimal included) is an error.
bool Number(const pugi::xml_node& element, const char* attribute, float fallback, float& out);
// "object_id": names joined by "/", each a direct child of the one before, starting at the
// top-most scene.
CBaseObject* ResolveObject(const std::string& path);

} // namespace ActionXml
} // namespace Xal
