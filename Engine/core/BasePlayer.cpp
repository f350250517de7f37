/*
 * Resets a player profile and converts it to and from XML. Save writes each setting as a child of
 * "system" with its text in a "value" attribute, and Load looks up the same element names, so a
 * name changed in one must change in the other.
 */
#include "Engine/core/BasePlayer.h"

#include "Engine/core/Utf.h"
#include "Engine/core/XmlAttributes.h"

#include <pugixml.hpp>

#include <cstdio>

namespace Xal {

namespace {

void AddValue(pugi::xml_node parent, const char* element, const char* value)
{
    parent.append_child(element).append_attribute("value") = value;
}

// The chosen text is a const char*, so this calls the text overload and not itself.
void AddValue(pugi::xml_node parent, const char* element, bool value) { AddValue(parent, element, value ? "true" : "false"); }

void AddValue(pugi::xml_node parent, const char* element, float value)
{
    char text[32];
    // %g keeps six significant digits and drops trailing zeros: 50.0f is written as "50".
    std::snprintf(text, sizeof text, "%g", double(value));
    AddValue(parent, element, text);
}

} // namespace

void CBasePlayer::Reset()
{
    created = true;
    fullscreen = true;
    soundVolume = 50;
    musicVolume = 50;
    customCursor = true;
}

void CBasePlayer::Save(pugi::xml_document& document) const
{
    pugi::xml_node system = document.append_child("system");
    AddValue(system, "name", Utf16ToUtf8(name).c_str());
    AddValue(system, "created", created);
    AddValue(system, "fullscreen", fullscreen);
    AddValue(system, "sound_volume", soundVolume);
    AddValue(system, "music_volume", musicVolume);
    AddValue(system, "custom_cursor", customCursor);
}

void CBasePlayer::Load(const pugi::xml_document& document)
{
    const pugi::xml_node system = document.child("system");
    // pugixml returns empty handles for missing nodes, so this chain needs no null checks and ends
    // in an empty string.
    const auto value = [&system](const char* element) { return system.child(element).attribute("value"); };
    name = Utf8ToUtf16(value("name").value());
    created = Attr::IsTrue(value("created").value());
    fullscreen = Attr::IsTrue(value("fullscreen").value());
    customCursor = Attr::IsTrue(value("custom_cursor").value());
    soundVolume = Attr::ToFloat(value("sound_volume").value());
    musicVolume = Attr::ToFloat(value("music_volume").value());
}

} // namespace Xal
