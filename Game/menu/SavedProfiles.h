#pragma once

#include "Game/menu/ProfileAccess.h"

namespace Xal {
class CPlayerManager;
}

namespace velkar {
class CVelkarPlayer;
}

namespace game {

// The menus' view of the saved profiles: the engine's profile manager and the game's
// profile class. Without a manager (no engine yet) the list is empty and changes go nowhere.
class CSavedProfiles : public IProfileAccess {
public:
    // players: the manager to use; none means the running engine's.
    explicit CSavedProfiles(Xal::CPlayerManager* players = nullptr);

    int Count() const override;
    int CurrentSlot() const override;
    void SelectSlot(int slot) override;
    std::u16string Name(int slot) const override;
    bool IsCorrupted(int slot) const override;
    void ResetDamaged(int slot) override;
    void AddPlayer(const std::u16string& name) override;
    void DeletePlayer(int slot) override;
    void RenameCurrent(const std::u16string& name) override;
    bool NameExists(const std::u16string& name, bool skipCurrent) const override;
    void SaveCurrent() override;
    void SaveAll() override;

    bool IsFirstStart() const override;
    void SetFirstStart(bool on) override;
    int Mode() const override;
    void SetMode(int mode) override;
    int LastPlayedLevel() const override;
    int Stars(int level) const override;
    bool HasTrophy(const std::string& id) const override;
    void ProgressTrophy(const std::string& id, int amount) override;

    int MusicVolume() const override;
    void SetMusicVolume(int value) override;
    int SoundVolume() const override;
    void SetSoundVolume(int value) override;
    bool Fullscreen() const override;
    void SetFullscreen(bool on) override;
    bool CustomCursor() const override;
    void SetCustomCursor(bool on) override;
    bool Voices() const override;
    void SetVoices(bool on) override;

private:
    Xal::CPlayerManager* Manager() const;
    // The current profile, or none before the profiles exist.
    velkar::CVelkarPlayer* Player() const;

    Xal::CPlayerManager* fixed;
};

} // namespace game
