/*
 * Copies the "sound" children of an XML node into plain entries that no longer depend on the
 * document.
 */
#include "Engine/audio/SoundList.h"

#include "Engine/core/XmlAttributes.h"

#include <pugixml.hpp>

namespace Xal {

std::vector<SSoundEntry> ReadSoundList(const pugi::xml_node& root)
{
    std::vector<SSoundEntry> entries;
    // Children with other tags are skipped; a null root has no children and gives an empty list.
    for (pugi::xml_node node : root.children("sound")) {
        SSoundEntry entry;
        entry.name = Attr::String(node, "name");
        entry.path = Attr::String(node, "path");
        entry.group = Attr::String(node, "group");
        entry.volume = Attr::Float(node, "volume", 1.0f);
        entry.streamed = Attr::Bool(node, "streamed");
        entry.looped = Attr::Bool(node, "looped");
        entries.push_back(std::move(entry));
    }
    return entries;
}

} // namespace Xal
