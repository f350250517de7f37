/*
 * Translates the menus' profile calls into calls on the engine's profile manager and the game's
 * player class. The manager is looked up afresh through Manager(), and requests about the current
 * profile go on through Player(), so no pointer to a profile is kept between calls. When either is
 * missing, reads give neutral values and writes do nothing. Renaming, first start and mode are
 * saved at once, while the volume, fullscreen and cursor setters change only the profile in
 * memory.
 */
#include "Game/menu/SavedProfiles.h"

#include "Engine/core/Engine.h"
#include "Engine/core/PlayerManager.h"
#include "Game/meta/VelkarPlayer.h"

#include <cmath>

namespace game {

CSavedProfiles::CSavedProfiles(Xal::CPlayerManager* players) : fixed(players) {}

Xal::CPlayerManager* CSavedProfiles::Manager() const
{
    // A manager given to the constructor takes precedence over the engine's, even while an engine
    // is running.
    if (fixed) return fixed;
    return Xal::HasEngine() ? &Xal::GetEngine().players : nullptr;
}

velkar::CVelkarPlayer* CSavedProfiles::Player() const
{
    Xal::CPlayerManager* players = Manager();
    // An empty list is caught first, because GetCurrentPlayer is dereferenced as a real profile.
    if (!players || players->slots.empty()) return nullptr;
    // A profile of another class gives null, which callers treat like a missing one.
    return dynamic_cast<velkar::CVelkarPlayer*>(&players->GetCurrentPlayer());
}

int CSavedProfiles::Count() const { return Manager() ? Manager()->CreatedCount() : 0; }

// Without a manager the result is -1, which matches no slot, so the players list highlights no
// row.
int CSavedProfiles::CurrentSlot() const { return Manager() ? Manager()->current : -1; }

void CSavedProfiles::SelectSlot(int slot)
{
    Xal::CPlayerManager* players = Manager();
    if (!players) return;
    // A slot outside 0..Count()-1 leaves the current one as it was; the list is saved either way.
    if (slot >= 0 && slot < Count()) players->current = slot;
    players->SaveList();
}

std::u16string CSavedProfiles::Name(int slot) const
{
    const Xal::CBasePlayer* player = Manager() && slot < Count() ? Manager()->Slot(slot) : nullptr;
    return player ? player->name : std::u16string();
}

bool CSavedProfiles::IsCorrupted(int slot) const
{
    const Xal::CBasePlayer* player = Manager() && slot < Count() ? Manager()->Slot(slot) : nullptr;
    return player && player->corrupted;
}

void CSavedProfiles::ResetDamaged(int slot)
{
    Xal::CBasePlayer* player = Manager() && slot < Count() ? Manager()->Slot(slot) : nullptr;
    if (!player) return;
    // Nothing is saved here: the title scene resets every damaged profile first and then calls
    // SaveAll once.
    player->Reset();
    player->corrupted = false;
}

void CSavedProfiles::AddPlayer(const std::u16string& name)
{
    if (Manager()) Manager()->AddPlayer(name);
}

void CSavedProfiles::DeletePlayer(int slot)
{
    // The last profile stays: the game always plays as someone.
    if (Manager() && slot >= 0 && slot < Count() && Count() > 1) Manager()->DeletePlayer(slot);
}

void CSavedProfiles::RenameCurrent(const std::u16string& name)
{
    velkar::CVelkarPlayer* player = Player();
    if (!player) return;
    player->name = name;
    SaveCurrent();
}

bool CSavedProfiles::NameExists(const std::u16string& name, bool skipCurrent) const
{
    return Manager() && Manager()->NameExists(name, skipCurrent);
}

void CSavedProfiles::SaveCurrent()
{
    // Without a current profile the guest is playing; it is not kept.
    if (Manager() && Manager()->current >= 0) Manager()->SaveCurrent();
}

void CSavedProfiles::SaveAll()
{
    if (Manager()) Manager()->SaveAll();
}

// Without a profile this is false, so the title's Play goes straight to the map.
bool CSavedProfiles::IsFirstStart() const { return Player() && Player()->firstStart; }

void CSavedProfiles::SetFirstStart(bool on)
{
    if (!Player()) return;
    // Saved at once, so that the first-start sequence does not come back on the next run.
    Player()->firstStart = on;
    SaveCurrent();
}

int CSavedProfiles::Mode() const { return Player() ? Player()->GetMode() : velkar::E_GAME_MODE_NORMAL; }

void CSavedProfiles::SetMode(int mode)
{
    // A mode chosen in the menus is the player's choice from then on, kept at once.
    if (!Player()) return;
    Player()->SetMode(mode);
    SaveCurrent();
}

int CSavedProfiles::LastPlayedLevel() const { return Player() ? Player()->GetLastPlayedLevel() : 0; }

int CSavedProfiles::Stars(int level) const { return Player() ? Player()->GetLevelStars(level) : 0; }

bool CSavedProfiles::HasTrophy(const std::string& id) const
{
    const velkar::STrophyState* trophy = Player() ? Player()->FindTrophy(id) : nullptr;
    // An unknown trophy and one still in progress both read as false.
    return trophy && trophy->done;
}

void CSavedProfiles::ProgressTrophy(const std::string& id, int amount)
{
    if (Player()) Player()->ProgressTrophy(id, amount);
}

// The profile keeps a float, and rounding rather than truncating makes a stored 69.99 read as 70.
int CSavedProfiles::MusicVolume() const { return Player() ? int(std::lround(Player()->musicVolume)) : 0; }

void CSavedProfiles::SetMusicVolume(int value)
{
    // This changes the value in memory only; SaveCurrent or SaveAll has to follow for it to last.
    if (Player()) Player()->musicVolume = float(value);
}

int CSavedProfiles::SoundVolume() const { return Player() ? int(std::lround(Player()->soundVolume)) : 0; }

void CSavedProfiles::SetSoundVolume(int value)
{
    if (Player()) Player()->soundVolume = float(value);
}

bool CSavedProfiles::Fullscreen() const { return Player() && Player()->fullscreen; }

void CSavedProfiles::SetFullscreen(bool on)
{
    // Only the choice is recorded; the screen itself is switched elsewhere, as
    // CPlayersWindow::Select does.
    if (Player()) Player()->fullscreen = on;
}

bool CSavedProfiles::CustomCursor() const { return Player() && Player()->customCursor; }

void CSavedProfiles::SetCustomCursor(bool on)
{
    if (Player()) Player()->customCursor = on;
}

bool CSavedProfiles::Voices() const { return Player() && Player()->GetVoices(); }

void CSavedProfiles::SetVoices(bool on)
{
    if (Player()) Player()->SetVoices(on);
}

} // namespace game
