#pragma once

#include "Engine/core/BasePlayer.h"
#include "Game/meta/GameMode.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace Xal {
class CPlayerManager;
}

namespace velkar {

// Progress towards one trophy in one mode.
struct STrophyState {
    std::string id;
    int need = 0;
    int count = 0;
    bool done = false;
};

// The game's profile: the mode played, stars per level, trophies, animals found and the
// boosters worn, each kept per mode where the game counts them per mode.
class CVelkarPlayer : public Xal::CBasePlayer {
public:
    static constexpr int kBoosterPositions = 6;
    // Length of the stars vectors when the configuration has no "levels_count" (45 levels
    // counted from 1).
    static constexpr int kDefaultLevelsCount = 46;

    explicit CVelkarPlayer(int levels = kDefaultLevelsCount);

    void Reset() override;
    void Save(pugi::xml_document& document) const override;
    void Load(const pugi::xml_document& document) override;

    virtual int GetMode() const { return mode; }
    virtual void SetMode(int value) { mode = value; }
    virtual bool GetVoices() const { return voices; }
    virtual void SetVoices(bool value) { voices = value; }

    // Everything below acts on the current mode.
    // Adds to a trophy's progress; finishing it counts towards "trophy_39" and "trophy_44",
    // opens the new-trophy window and saves.
    void ProgressTrophy(const std::string& id, int amount);
    // Starts an unfinished trophy over (trophies earned within a time window). Not saved.
    void ResetTrophyProgress(const std::string& id);
    // Keeps a better result only; three stars count towards "trophy_35".
    void SetLevelStars(int level, int value);
    int GetLevelStars(int level) const;
    int GetLevelStars(int level, int gameMode) const;
    void AddAnimal(const std::string& id);
    bool HasAnimal(const std::string& id) const;
    // The last level played in a row from level 1: the one before the first without stars.
    int GetLastPlayedLevel() const;
    // The trophy's state in the current mode, or none when the profile has no such trophy.
    const STrophyState* FindTrophy(const std::string& id) const;

    int mode = E_GAME_MODE_RELAXED;
    bool voices = true;
    int version = 1;
    std::map<int, std::vector<int>> stars;
    std::map<int, std::map<std::string, STrophyState>> trophies;
    std::map<int, std::map<std::string, std::string>> animals;
    int levelsCount = kDefaultLevelsCount;
    int maxTrophies = 0;
    bool firstStart = true;
    std::vector<std::string> slotsA = std::vector<std::string>(kBoosterPositions);
    std::vector<std::string> boosters = std::vector<std::string>(kBoosterPositions);

    // Opens the new-trophy window for a trophy just finished (the level windows set it).
    static inline std::function<void(const STrophyState&)> showNewTrophyWindow;

private:
    STrophyState& Trophy(const std::string& id);
    std::vector<int>& StarsOf(int gameMode);
    void SaveThroughManager();
};

// Makes the eight slots and the guest of the game's profile class, with levelsCount from
// the configuration key "levels_count".
void CreatePlayers(Xal::CPlayerManager& players, int levelsCount);
// The engine's current profile as the game's class (the guest when no slot is current);
// none before the game made its profiles.
CVelkarPlayer* CurrentPlayer();

} // namespace velkar
