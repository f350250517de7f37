/*
 * Answers a level's questions about the player from the profile that is current at the moment of
 * the call. Every method asks CurrentPlayer anew and keeps no pointer, so a change of profile
 * takes effect at the next call. With no profile, reads give the base class's mode, false, 0 or an
 * empty string, and writes are dropped.
 */
#include "Game/meta/LevelProfile.h"

#include "Game/meta/VelkarPlayer.h"

namespace velkar {

int CPlayerLevelProfile::GetGameMode() const
{
    const CVelkarPlayer* player = CurrentPlayer();
    return player ? player->GetMode() : ILevelProfile::GetGameMode();
}

bool CPlayerLevelProfile::HasTrophy(const std::string& id) const
{
    const CVelkarPlayer* player = CurrentPlayer();
    const STrophyState* trophy = player ? player->FindTrophy(id) : nullptr;
    return trophy && trophy->done;
}

void CPlayerLevelProfile::ResetTrophyProgress(const std::string& id)
{
    if (CVelkarPlayer* player = CurrentPlayer()) player->ResetTrophyProgress(id);
}

void CPlayerLevelProfile::ProgressTrophy(const std::string& id, int amount)
{
    if (CVelkarPlayer* player = CurrentPlayer()) player->ProgressTrophy(id, amount);
}

void CPlayerLevelProfile::SetLevelStars(int level, int stars)
{
    if (CVelkarPlayer* player = CurrentPlayer()) player->SetLevelStars(level, stars);
}

int CPlayerLevelProfile::LevelStars(int level) const
{
    const CVelkarPlayer* player = CurrentPlayer();
    return player ? player->GetLevelStars(level) : 0;
}

std::string CPlayerLevelProfile::WornBooster(int place) const
{
    const CVelkarPlayer* player = CurrentPlayer();
    // With six positions, places 0 to 5 are read; -1 or 6 gives an empty string.
    if (!player || place < 0 || size_t(place) >= player->boosters.size()) return {};
    return player->boosters[size_t(place)];
}

void CPlayerLevelProfile::AddAnimal(const std::string& id)
{
    if (CVelkarPlayer* player = CurrentPlayer()) player->AddAnimal(id);
}

} // namespace velkar
