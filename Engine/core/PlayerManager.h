#pragma once

#include "Engine/core/BasePlayer.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Xal {

class CConfig;
class IFileSystem;

// The eight profile slots and the guest, and the folder they are saved in: "players.dat"
// names the current slot, "player_<n>.dat" holds slot n.
class CPlayerManager {
public:
    static constexpr int kSlots = 8;
    using PlayerMaker = std::function<std::unique_ptr<CBasePlayer>()>;
    using SettingsApplier = std::function<void(const CBasePlayer&)>;
    // Told once a run that progress could not be saved, with why.
    using SaveFailureNotice = std::function<void(const std::string& why)>;

    // The services the manager works with: files for reading and writing, the configuration
    // for "use_default_player", and what applies a profile's settings to the program.
    void Connect(IFileSystem* fileSystem, const CConfig* configuration, SettingsApplier applier);
    // Makes the eight empty slots and the reset, nameless guest with the game's profile class.
    void Create(const PlayerMaker& make);

    // The folder under the user's data folder: [publisher/]company/product/, each level
    // made when missing.
    void SetFolder(const std::string& company, const std::string& product, const std::string& publisher);
    // Start-up: reads every slot (or sets up the first start) and applies the current
    // profile's settings.
    void LoadAll();
    void SaveAll();
    void SaveCurrent();
    void SaveList();
    void LoadList();
    // Adds a profile in the first free slot and makes it current.
    void AddPlayer(const std::u16string& playerName);
    // Empties slot index; the later profiles move one slot down.
    void DeletePlayer(int index);
    // Whether a created profile has this name, ignoring letter case.
    bool NameExists(const std::u16string& playerName, bool skipCurrent) const;
    // The current slot's profile, or the guest when there is none. Never empty once created.
    CBasePlayer& GetCurrentPlayer();
    const CBasePlayer& GetCurrentPlayer() const;
    // Calls OnProfilesLoaded on every slot.
    void NotifyProfilesLoaded();
    // Who tells the player, the first time a profile cannot be saved in this run.
    void SetSaveFailureNotice(SaveFailureNotice notice) { saveFailureNotice = std::move(notice); }

    int CreatedCount() const;
    CBasePlayer* Slot(int index) const;

    int count = kSlots;
    int current = -1;
    std::string folder;
    std::string listPath;
    std::vector<std::unique_ptr<CBasePlayer>> slots;
    bool useDefaultPlayer = false;
    std::unique_ptr<CBasePlayer> guest;

private:
    void LoadSlot(int index);
    // False when the slot file kept its old bytes.
    bool SaveSlot(int index);
    // A save failed: the notice hears of it, once a run.
    void ReportSaveFailure();
    // Moves the profiles down into empty slots before them, so that they fill the first slots.
    void CloseGaps();

    IFileSystem* files = nullptr;
    const CConfig* config = nullptr;
    SettingsApplier applySettings;
    SaveFailureNotice saveFailureNotice;
    bool saveFailureTold = false;
};

} // namespace Xal
