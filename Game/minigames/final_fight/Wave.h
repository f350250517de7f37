#pragma once

#include "Engine/scene/BaseObject.h"
#include "Game/minigames/final_fight/FightConfig.h"

#include <optional>
#include <vector>

namespace velkar {
class CFilm;
class CSequence;
}

namespace final_fight {

class CGuard;
class CGuardArea;
class CGuardSymbol;
class CSceneFinalFight;

// One wave of the fight. In a guard wave the symbols light one by one and the player strikes
// the guard of the lit one; in a joker wave the player strikes the real joker among his
// clones. A wrong strike brings the wave back with the guards in new places.
class CWave : public Xal::CBaseObject {
public:
    static constexpr float kArrivalSpread = 1.1f; // seconds the guards' arrivals spread over
    static constexpr float kSymbolFade = 1.0f;
    static constexpr float kFirstLight = 2.0f; // after the symbols start to appear

    CWave(CSceneFinalFight& fight, const SWaveData& data, const std::vector<SAreaData>& areas,
          const std::vector<Xal::Vector>& symbolPlaces);

    int OnMouseUp(int button) override;

    void Summon();
    void StartRound();
    // A strike at point (puzzle coordinates); true when it hit an area and was taken.
    bool Strike(const Xal::Vector& point);

    bool IsJokerWave() const { return data.jokerWave; }
    bool IsAccepting() const { return accepting; }
    int Step() const { return step; }
    const std::vector<int>& Order() const { return order; }
    // The guard standing in each area (-1 none).
    std::vector<int> Layout() const;
    // Where the strike that wins this step lands; none while strikes are not taken.
    std::optional<Xal::Vector> RightStrike() const;
    const std::vector<CGuard*>& Guards() const { return guards; }
    const std::vector<CGuardSymbol*>& Symbols() const { return symbols; }
    velkar::CFilm* Summoning() const { return summon; }

private:
    void Arrange();
    void ShuffleInto(std::vector<int>& list) const;
    void Arrive(size_t guard);
    void ShowSymbols();
    void LightSymbol();
    void NextStep();
    void ResetWave();
    // A sequence of this wave's own, run from now on.
    velkar::CSequence& Queue(const char* name);

    CSceneFinalFight& fight;
    SWaveData data;
    velkar::CFilm* summon = nullptr;
    velkar::CFilm* attack = nullptr;
    velkar::CFilm* die = nullptr;
    std::vector<CGuard*> guards;
    std::vector<CGuardArea*> areas;
    std::vector<CGuardSymbol*> symbols;
    std::vector<Xal::Vector> symbolPlaces;
    std::vector<int> order;
    std::vector<bool> arrived;
    std::vector<int> lastLayout; // the guard of each area at the last arrangement
    int step = 0;
    bool accepting = false;
};

} // namespace final_fight
