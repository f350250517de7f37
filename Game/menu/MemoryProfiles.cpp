/*
 * Answers the game's questions about players from a vector of profiles. Stars and trophies are
 * filed under the profile's mode, so SetMode changes which progress Stars, LastPlayedLevel and
 * HasTrophy report. Methods that take a slot check its range first, and DeletePlayer refuses to
 * remove the last profile, so there is a current one at all times.
 */
#include "Game/menu/MemoryProfiles.h"

#include <algorithm>

namespace game {

namespace {

// Lower case for the scripts player names use: Latin and Cyrillic.
char16_t LowerCase(char16_t c)
{
    // 0xD7 is the multiplication sign, which lies among the accented capitals but has no lower
    // case.
    if ((c >= u'A' && c <= u'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7)) return char16_t(c + 0x20);
    if (c >= 0x410 && c <= 0x42F) return char16_t(c + 0x20);
    // This Cyrillic block lies 0x50 below its small letters, not 0x20: 0x401 becomes 0x451.
    if (c >= 0x400 && c <= 0x40F) return char16_t(c + 0x50);
    return c;
}

std::u16string LowerCase(std::u16string text)
{
    for (char16_t& c : text) c = LowerCase(c);
    return text;
}

} // namespace

CMemoryProfiles::CMemoryProfiles() : profiles(1) {}

void CMemoryProfiles::SelectSlot(int slot)
{
    if (slot >= 0 && slot < Count()) current = slot;
    ++saves;
}

std::u16string CMemoryProfiles::Name(int slot) const
{
    return slot >= 0 && slot < Count() ? profiles[size_t(slot)].name : std::u16string();
}

bool CMemoryProfiles::IsCorrupted(int slot) const { return slot >= 0 && slot < Count() && profiles[size_t(slot)].corrupted; }

void CMemoryProfiles::ResetDamaged(int slot)
{
    if (slot < 0 || slot >= Count()) return;
    // Replaces the whole profile, so the name, stars and settings return to their defaults along
    // with the corrupted flag.
    profiles[size_t(slot)] = SProfile();
}

void CMemoryProfiles::AddPlayer(const std::u16string& name)
{
    if (Count() >= kMaxPlayers) return;
    SProfile profile;
    profile.name = name;
    // A new player starts with the sound and screen settings of the one before.
    const SProfile& before = Current();
    // before refers to an element of the vector, so it is read ahead of push_back, which may move
    // the elements.
    profile.musicVolume = before.musicVolume;
    profile.soundVolume = before.soundVolume;
    profile.fullscreen = before.fullscreen;
    profile.customCursor = before.customCursor;
    profiles.push_back(profile);
    current = Count() - 1;
    ++saves;
}

void CMemoryProfiles::DeletePlayer(int slot)
{
    if (slot < 0 || slot >= Count() || Count() < 2) return;
    profiles.erase(profiles.begin() + slot);
    // Slots behind the erased one move down. With current at 2, deleting slot 0 makes it 1, still
    // the same player; deleting slot 2 of three leaves the clamp to pick 1, the new last slot.
    if (slot < current) --current;
    current = std::clamp(current, 0, Count() - 1);
    ++saves;
}

void CMemoryProfiles::RenameCurrent(const std::u16string& name) { Current().name = name; }

bool CMemoryProfiles::NameExists(const std::u16string& name, bool skipCurrent) const
{
    const std::u16string wanted = LowerCase(name);
    for (int slot = 0; slot < Count(); ++slot) {
        // Lets a player keep the name or change only its case when renaming.
        if (skipCurrent && slot == current) continue;
        if (LowerCase(profiles[size_t(slot)].name) == wanted) return true;
    }
    return false;
}

int CMemoryProfiles::LastPlayedLevel() const
{
    // The first level without stars ends the count, so stars of 3, 1, 0, 2 give 2, and a new
    // profile gives 0.
    for (int level = 1; level <= kLevels; ++level)
        if (Stars(level) == 0) return level - 1;
    return kLevels;
}

int CMemoryProfiles::Stars(int level) const
{
    // Looked up with find, since operator[] would insert an entry and is not available on a const
    // map.
    const auto it = Current().stars.find(Current().mode);
    if (it == Current().stars.end() || level <= 0 || level >= int(it->second.size())) return 0;
    return it->second[size_t(level)];
}

void CMemoryProfiles::SetStars(int level, int stars)
{
    if (level <= 0) return;
    std::vector<int>& list = Current().stars[Current().mode];
    // Levels skipped over are filled with 0: setting level 5 in an empty list makes six entries, 0
    // to 5.
    if (int(list.size()) <= level) list.resize(size_t(level) + 1, 0);
    list[size_t(level)] = stars;
}

bool CMemoryProfiles::HasTrophy(const std::string& id) const
{
    const auto it = Current().trophies.find(Current().mode);
    return it != Current().trophies.end() && it->second.count(id) != 0;
}

void CMemoryProfiles::GiveTrophy(const std::string& id) { Current().trophies[Current().mode].insert(id); }

void CMemoryProfiles::ProgressTrophy(const std::string& id, int amount)
{
    // Progress is summed per profile across modes, whereas the trophy is granted in the current
    // mode.
    Current().trophyProgress[id] += amount;
    GiveTrophy(id);
}

} // namespace game
