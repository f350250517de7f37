#pragma once

#include <memory>
#include <string>

namespace game {

// Everything the menu scenes and the map need from the player profiles, in one place, so
// that they work against any profile store: the game connects its real one, tests and
// headless runs use the in-memory default. Slots 0..Count()-1 hold profiles, without gaps.
class IProfileAccess {
public:
    static constexpr int kMaxPlayers = 8;

    virtual ~IProfileAccess() = default;

    // The players list.
    virtual int Count() const = 0;
    virtual int CurrentSlot() const = 0;
    // Makes the slot current and saves the list.
    virtual void SelectSlot(int slot) = 0;
    virtual std::u16string Name(int slot) const = 0;
    virtual bool IsCorrupted(int slot) const = 0;
    // Resets a damaged profile (its name becomes "Player") and clears the flag.
    virtual void ResetDamaged(int slot) = 0;
    // A new profile after the last one; it becomes current and everything is saved.
    virtual void AddPlayer(const std::u16string& name) = 0;
    virtual void DeletePlayer(int slot) = 0;
    virtual void RenameCurrent(const std::u16string& name) = 0;
    // Letter case is ignored; surrounding spaces count.
    virtual bool NameExists(const std::u16string& name, bool skipCurrent) const = 0;
    virtual void SaveCurrent() = 0;
    virtual void SaveAll() = 0;

    // The current profile.
    virtual bool IsFirstStart() const = 0;
    virtual void SetFirstStart(bool on) = 0;
    // 0 normal, 1 multiclick, 2 relaxed.
    virtual int Mode() const = 0;
    virtual void SetMode(int mode) = 0;
    // The last level of the unbroken run of starred levels from level 1 (0 for none).
    virtual int LastPlayedLevel() const = 0;
    // Stars of a level in the current mode (0 to 3).
    virtual int Stars(int level) const = 0;
    virtual bool HasTrophy(const std::string& id) const = 0;
    virtual void ProgressTrophy(const std::string& id, int amount) = 0;

    // Settings of the current profile; volumes 0..100.
    virtual int MusicVolume() const = 0;
    virtual void SetMusicVolume(int value) = 0;
    virtual int SoundVolume() const = 0;
    virtual void SetSoundVolume(int value) = 0;
    virtual bool Fullscreen() const = 0;
    virtual void SetFullscreen(bool on) = 0;
    virtual bool CustomCursor() const = 0;
    virtual void SetCustomCursor(bool on) = 0;
    virtual bool Voices() const = 0;
    virtual void SetVoices(bool on) = 0;
};

// The profile store the scenes use; the in-memory default until one is installed.
IProfileAccess& Profiles();
// Installs a store (none restores the in-memory default); returns the one it replaces.
std::unique_ptr<IProfileAccess> SetProfiles(std::unique_ptr<IProfileAccess> store);

} // namespace game
