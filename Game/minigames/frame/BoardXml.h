#pragma once

#include "Engine/core/Types.h"
#include "Engine/core/XmlAttributes.h"

#include <pugixml.hpp>
#include <string>

namespace velkar {

// Board files list their entries as the first child element whatever its name, then the
// following siblings of the entry's name. Boards come from data: at most limit entries are
// visited; true when there were more.
template <typename Visit>
bool ForEachBoardEntry(const pugi::xml_node& parent, const char* name, size_t limit, Visit visit)
{
    pugi::xml_node node = parent.first_child();
    while (node && node.type() != pugi::node_element) node = node.next_sibling();
    for (size_t seen = 0; node; node = node.next_sibling(name)) {
        if (seen++ == limit) return true;
        visit(node);
    }
    return false;
}

// Board files give pixels of a 1024 x 768 picture whose top left corner is (0, 0); windows
// have their origin at the screen centre.
inline Xal::Vector BoardToWindow(float x, float y) { return {x - 512.0f, y - 384.0f, 0.0f}; }

// A place or crystal index written as a plain decimal integer ("3", "-1"); anything else
// ("3.5", "03", "x") is no index.
inline bool ReadBoardIndex(const char* text, int& out)
{
    float value = 0.0f;
    if (!Xal::Attr::ReadFloat(text, value)) return false;
    out = Xal::Attr::TruncateToInt(value);
    return std::to_string(out) == text;
}

} // namespace velkar
