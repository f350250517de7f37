#pragma once

#include "Game/minigames/final_fight/FightConfig.h"
#include "Game/minigames/frame/MinigameBase.h"

namespace Xal {
class CGraphicsObject;
}
namespace velkar {
class CFilm;
}

namespace final_fight {

class CWave;

// The last fight: the joker at the back of the arena summons three waves; each is won by
// striking the right fighter, and the third ends the campaign.
class CSceneFinalFight : public velkar::CMinigameBase {
public:
    static constexpr const char* kConfig = "xml/minigames/final_fight/config.xml";
    static constexpr const char* kBackground = "images/minigames/final_fight/back.png";
    static constexpr const char* kJokerStay = "video/minigame_final_fight/joker_stay_1.ogg";
    static constexpr const char* kMask = "images/effects/mask.png";

    CSceneFinalFight();
    ~CSceneFinalFight() override;
    // The fight while one exists.
    static CSceneFinalFight* Current();

    void BuildWindow() override;
    void ShowHelp() override;

    // The joker standing at the back, or not while he summons or fights himself.
    void ShowJoker(bool on);
    // The wave is won: the next one, or the end of the fight.
    void NextWave();

    int WaveIndex() const { return waveIndex; }
    CWave* Wave() const { return wave; }
    bool IsWon() const { return won; }

private:
    void StartNextWave();
    void Summon();

    SFightConfig config;
    velkar::CFilm* joker = nullptr;
    Xal::CGraphicsObject* darkMask = nullptr;
    CWave* wave = nullptr;
    int waveIndex = -1;
    bool won = false;
};

} // namespace final_fight
