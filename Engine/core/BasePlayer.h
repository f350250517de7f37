#pragma once

#include <string>

namespace pugi {
class xml_document;
}

namespace Xal {

class CPlayerManager;

// One player profile as the engine knows it: the name and the system settings. The game
// derives its own profile class with the progress of play.
class CBasePlayer {
public:
    CBasePlayer() = default;
    virtual ~CBasePlayer() = default;
    CBasePlayer(const CBasePlayer&) = delete;
    CBasePlayer& operator=(const CBasePlayer&) = delete;

    // A fresh profile with the default settings; the name stays.
    virtual void Reset();
    // Appends the "system" element.
    virtual void Save(pugi::xml_document& document) const;
    // Reads the "system" element; what is missing reads as empty, 0 or false.
    virtual void Load(const pugi::xml_document& document);
    // Called on each slot once every profile has been read at start-up.
    virtual void OnProfilesLoaded() {}

    bool created = false;
    bool corrupted = false;
    std::u16string name = u"Player";
    int slotIndex = -1;
    bool fullscreen = true;
    float soundVolume = 50;
    float musicVolume = 50;
    bool customCursor = true;

    // The manager that owns this profile (none for a free-standing one); progress saves
    // through it.
    CPlayerManager* manager = nullptr;
};

} // namespace Xal
