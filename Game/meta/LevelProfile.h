#pragma once

#include "Game/level/common/LevelParts.h"

namespace velkar {

// A level's view of the current player's profile: the mode played and the trophies of that
// mode, whose progress is kept (and saved) in the profile. Before the profiles exist it
// answers like the stand-in.
class CPlayerLevelProfile : public ILevelProfile {
public:
    int GetGameMode() const override;
    bool HasTrophy(const std::string& id) const override;
    void ResetTrophyProgress(const std::string& id) override;
    void ProgressTrophy(const std::string& id, int amount) override;
    void SetLevelStars(int level, int stars) override;
    int LevelStars(int level) const override;
    std::string WornBooster(int place) const override;
    void AddAnimal(const std::string& id) override;
};

} // namespace velkar
