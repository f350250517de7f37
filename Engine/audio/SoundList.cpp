#include "Engine/audio/SoundList.h"

#include "Engine/core/Config.h"

#include <pugixml.hpp>

namespace Xal {

bool ParseSoundFlag(const char* text)
{
    if (!text) return false;
    switch (text[0]) {
    case '1': case 't': case 'T': case 'y': case 'Y': return true;
    default: return false;
    }
}

std::vector<SSoundEntry> ReadSoundList(const pugi::xml_node& root)
{
    std::vector<SSoundEntry> entries;
    for (pugi::xml_node node : root.children("sound")) {
        SSoundEntry entry;
        entry.name = node.attribute("name").value();
        entry.path = node.attribute("path").value();
        entry.group = node.attribute("group").value();
        if (pugi::xml_attribute volume = node.attribute("volume")) entry.volume = ParseLeadingFloat(volume.value());
        entry.streamed = ParseSoundFlag(node.attribute("streamed").value());
        entry.looped = ParseSoundFlag(node.attribute("looped").value());
        entries.push_back(std::move(entry));
    }
    return entries;
}

} // namespace Xal
