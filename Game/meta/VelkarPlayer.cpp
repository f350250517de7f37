/*
 * Keeps a player's progress in maps keyed by game mode and turns game events into stars, animals
 * and trophies. Level results and found animals feed ProgressTrophy, which counts, finishes
 * trophies and calls itself for the trophies that count other trophies. Changes go to the current
 * mode's entry, so the mode must be set before progress is reported. Trophy and StarsOf create
 * what is absent, while the const readers use find and add nothing.
 */
#include "Game/meta/VelkarPlayer.h"

#include "Engine/core/Engine.h"
#include "Engine/core/Log.h"
#include "Engine/core/PlayerManager.h"
#include "Game/meta/TrophyTable.h"

#include <algorithm>
#include <climits>

namespace velkar {

CVelkarPlayer::CVelkarPlayer(int levels) : levelsCount(std::max(levels, 0))
{
    for (int m = 0; m < kGameModes; ++m) stars[m].assign(size_t(levelsCount), 0);
}

void CVelkarPlayer::Reset()
{
    CBasePlayer::Reset();
    name = u"Player";
    mode = E_GAME_MODE_RELAXED;
    voices = true;
    std::fill(slotsA.begin(), slotsA.end(), std::string());
    std::fill(boosters.begin(), boosters.end(), std::string());
    for (int m = 0; m < kGameModes; ++m) {
        stars[m].assign(size_t(levelsCount), 0);
        animals[m].clear();
        // A fresh profile carries no progress of the profile that held the slot before.
        trophies[m].clear();
    }
    maxTrophies = 0;
    // Each mode gets its own unfinished copy of the trophy. With no table, maxTrophies stays 0 and
    // Trophy makes entries on demand.
    for (const STrophyDefinition& trophy : ReadTrophyTable()) {
        ++maxTrophies;
        for (int m = 0; m < kGameModes; ++m) trophies[m][trophy.id] = {trophy.id, trophy.need, 0, false};
    }
    firstStart = true;
}

std::vector<int>& CVelkarPlayer::StarsOf(int gameMode)
{
    std::vector<int>& list = stars[gameMode];
    // The list only grows here; one longer than levelsCount keeps its extra entries.
    if (list.size() < size_t(levelsCount)) list.resize(size_t(levelsCount), 0);
    return list;
}

STrophyState& CVelkarPlayer::Trophy(const std::string& id)
{
    auto& table = trophies[mode];
    auto found = table.find(id);
    if (found != table.end()) return found->second;
    // A trophy the game added after this profile was made starts with the need it has now.
    STrophyState made{id, 0, 0, false};
    for (const STrophyDefinition& trophy : ReadTrophyTable())
        if (trophy.id == id) made.need = trophy.need;
    // A std::map keeps references to its elements valid while others are inserted. ProgressTrophy
    // relies on this: it holds one trophy while its nested calls may create more.
    return table.emplace(id, made).first->second;
}

const STrophyState* CVelkarPlayer::FindTrophy(const std::string& id) const
{
    const auto table = trophies.find(mode);
    if (table == trophies.end()) return nullptr;
    const auto found = table->second.find(id);
    return found == table->second.end() ? nullptr : &found->second;
}

void CVelkarPlayer::SaveThroughManager()
{
    if (manager) manager->SaveCurrent();
}

void CVelkarPlayer::ProgressTrophy(const std::string& id, int amount)
{
    STrophyState& trophy = Trophy(id);
    if (trophy.done) return;
    // The sum is made in long long, so a count near INT_MAX is clamped instead of overflowing.
    trophy.count = int(std::clamp<long long>(static_cast<long long>(trophy.count) + amount, INT_MIN, INT_MAX));
    if (trophy.count >= trophy.need) {
        if (id != "trophy_39") ProgressTrophy("trophy_39", 1);
        // Finishing "trophy_39" may have finished this one already (it counts into "trophy_44").
        if (trophy.done) return SaveThroughManager();
        // Set before the nested call, because the done test at the top ends the recursion: when
        // "trophy_44" itself finishes, its call for "trophy_44" returns at once.
        trophy.done = true;
        ProgressTrophy("trophy_44", 1);
        if (showNewTrophyWindow) showNewTrophyWindow(trophy);
    }
    SaveThroughManager();
}

void CVelkarPlayer::ResetTrophyProgress(const std::string& id)
{
    STrophyState& trophy = Trophy(id);
    if (!trophy.done) trophy.count = 0;
}

void CVelkarPlayer::SetLevelStars(int level, int value)
{
    std::vector<int>& list = StarsOf(mode);
    if (level < 0 || size_t(level) >= list.size()) {
        Xal::Info("No stars kept for level %d: profiles hold levels below %d", level, levelsCount);
        return;
    }
    // A level counts towards "trophy_35" once per mode: going from 2 stars to 3 counts, and a
    // second 3 stops here.
    if (list[size_t(level)] >= value) return;
    if (value == 3) ProgressTrophy("trophy_35", 1);
    list[size_t(level)] = value;
    SaveThroughManager();
}

int CVelkarPlayer::GetLevelStars(int level) const { return GetLevelStars(level, mode); }

int CVelkarPlayer::GetLevelStars(int level, int gameMode) const
{
    const auto list = stars.find(gameMode);
    if (list == stars.end() || level < 0 || size_t(level) >= list->second.size()) return 0;
    return list->second[size_t(level)];
}

void CVelkarPlayer::AddAnimal(const std::string& id)
{
    auto& found = animals[mode];
    found[id] = id;
    SaveThroughManager();
    STrophyState& trophy = Trophy("trophy_43");
    if (trophy.done) return;
    // The count is rebuilt from the number of different animals, so finding one again adds
    // nothing: with three known, a new one gives 0 + 4, a repeated one 0 + 3.
    trophy.count = 0;
    ProgressTrophy("trophy_43", int(found.size()));
}

bool CVelkarPlayer::HasAnimal(const std::string& id) const
{
    const auto found = animals.find(mode);
    return found != animals.end() && found->second.count(id) > 0;
}

int CVelkarPlayer::GetLastPlayedLevel() const
{
    // With stars on levels 1 to 3 and none on 4, the answer is 3; with none on level 1 it is 0.
    // Entry 0 of the list is not looked at.
    for (int n = 1; n < levelsCount; ++n)
        if (GetLevelStars(n) == 0) return std::max(n - 1, 0);
    // Every level has stars: the last one was played last (0 would lock the whole map).
    return std::max(levelsCount - 1, 0);
}

void CreatePlayers(Xal::CPlayerManager& players, int levelsCount)
{
    players.Create([levelsCount] { return std::make_unique<CVelkarPlayer>(levelsCount); });
}

CVelkarPlayer* CurrentPlayer()
{
    if (!Xal::HasEngine() || Xal::GetEngine().players.slots.empty()) return nullptr;
    // A profile of another class also gives null, so callers have to test the result.
    return dynamic_cast<CVelkarPlayer*>(&Xal::GetEngine().players.GetCurrentPlayer());
}

} // namespace velkar
