/*
 * Implements IProfileAccess with a vector of profiles and the index of the current one. Getters
 * and setters without a slot work on the current profile, so SelectSlot, AddPlayer and
 * DeletePlayer decide whose data they touch. References returned by Current() and At() point into
 * the vector and must not be kept across adding or deleting a player.
 */
#pragma once

#include "Game/menu/ProfileAccess.h"

#include <map>
#include <set>
#include <vector>

namespace game {

// Profiles kept in memory only: one guest profile "Player" at first, level 1 open, no stars.
// Used until the game connects its saved profiles, and by tests.
class CMemoryProfiles : public IProfileAccess {
public:
    // LastPlayedLevel stops here. CSceneMap has its own constant of the same value, and the two
    // have to change together.
    static constexpr int kLevels = 45;

    // The initial values below are the defaults for the first profile and for one that
    // ResetDamaged replaces; AddPlayer overrides some of them.
    struct SProfile {
        std::u16string name = u"Player";
        // Has no setter in this class; it is changed through Current() or At().
        bool corrupted = false;
        bool firstStart = true;
        int mode = 0;
        // Each vector is only as long as SetStars has needed; Stars reports 0 for a level past its
        // end.
        std::map<int, std::vector<int>> stars; // mode -> stars by level (index 0 unused)
        std::map<int, std::set<std::string>> trophies; // mode -> trophies done
        std::map<std::string, int> trophyProgress;
        // Volumes are whole percents: the options window shows 70 as 0.7 on its slider.
        int musicVolume = 70;
        int soundVolume = 80;
        bool fullscreen = false;
        bool customCursor = true;
        bool voices = true;
    };

    CMemoryProfiles();

    int Count() const override { return int(profiles.size()); }
    int CurrentSlot() const override { return current; }
    void SelectSlot(int slot) override;
    std::u16string Name(int slot) const override;
    bool IsCorrupted(int slot) const override;
    void ResetDamaged(int slot) override;
    void AddPlayer(const std::u16string& name) override;
    void DeletePlayer(int slot) override;
    void RenameCurrent(const std::u16string& name) override;
    bool NameExists(const std::u16string& name, bool skipCurrent) const override;
    // Setters have already changed the profile in place, so a save request is merely counted.
    void SaveCurrent() override { ++saves; }
    void SaveAll() override { ++saves; }

    bool IsFirstStart() const override { return Current().firstStart; }
    void SetFirstStart(bool on) override { Current().firstStart = on; }
    int Mode() const override { return Current().mode; }
    void SetMode(int mode) override { Current().mode = mode; }
    int LastPlayedLevel() const override;
    int Stars(int level) const override;
    bool HasTrophy(const std::string& id) const override;
    void ProgressTrophy(const std::string& id, int amount) override;

    int MusicVolume() const override { return Current().musicVolume; }
    void SetMusicVolume(int value) override { Current().musicVolume = value; }
    int SoundVolume() const override { return Current().soundVolume; }
    void SetSoundVolume(int value) override { Current().soundVolume = value; }
    bool Fullscreen() const override { return Current().fullscreen; }
    void SetFullscreen(bool on) override { Current().fullscreen = on; }
    bool CustomCursor() const override { return Current().customCursor; }
    void SetCustomCursor(bool on) override { Current().customCursor = on; }
    bool Voices() const override { return Current().voices; }
    void SetVoices(bool on) override { Current().voices = on; }

    // For tests and tools: the profiles themselves.
    SProfile& Current() { return profiles[size_t(current)]; }
    const SProfile& Current() const { return profiles[size_t(current)]; }
    // Does not check the slot, unlike Name and IsCorrupted: it must lie in 0..Count() - 1.
    SProfile& At(int slot) { return profiles[size_t(slot)]; }
    void SetStars(int level, int stars);
    void GiveTrophy(const std::string& id);

    // Raised by SelectSlot, AddPlayer, DeletePlayer and the two save methods, but not by
    // RenameCurrent or the setters.
    int saves = 0;

private:
    std::vector<SProfile> profiles;
    // Must stay within 0..Count() - 1, because Current() indexes with it unchecked.
    int current = 0;
};

} // namespace game
