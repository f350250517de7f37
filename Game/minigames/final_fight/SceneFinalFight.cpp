/*
 * Runs the fight as a chain of waves over one background. BuildWindow reads the config, makes the
 * first wave and queues its summoning along with the mask's fade; a won wave calls NextWave, which
 * makes the next one and summons it after a pause, or counts the win and closes the window. There
 * is one current CWave at a time, held in wave, and waveIndex, starting from -1, says which.
 */
#include "Game/minigames/final_fight/SceneFinalFight.h"

#include "Engine/actions/AlphaActions.h"
#include "Engine/actions/ServiceActions.h"
#include "Engine/core/Engine.h"
#include "Engine/scene/ButtonObject.h"
#include "Engine/scene/GraphicsObject.h"
#include "Game/level/common/Sequence.h"
#include "Game/minigames/final_fight/Wave.h"
#include "Game/minigames/frame/CallAction.h"
#include "Game/minigames/frame/Film.h"
#include "Game/minigames/frame/Picture.h"

#include <pugixml.hpp>

namespace final_fight {

namespace {

CSceneFinalFight* g_current = nullptr;

constexpr float kMaskFade = 1.0f;
constexpr float kFirstSummon = 1.5f;
constexpr float kNextSummon = 1.5f;

} // namespace

CSceneFinalFight::CSceneFinalFight() : CMinigameBase("FinalFight")
{
    helpKey = "minigame_6";
    solvedTrophy = "trophy_27";
    g_current = this;
}

CSceneFinalFight::~CSceneFinalFight()
{
    // A newer fight may have taken the pointer over, so it is cleared only if it is still this
    // one.
    if (g_current == this) g_current = nullptr;
}

CSceneFinalFight* CSceneFinalFight::Current() { return g_current; }

void CSceneFinalFight::BuildWindow()
{
    velkar::AddPicture(*this, "bg", kBackground);
    joker = new velkar::CFilm("stay_joker");
    joker->OpenFilm(kJokerStay, true, false);
    joker->SetPositionF(-77.5f, -123.0f, 0.0f);
    AddChild(joker);
    joker->Start();
    darkMask = velkar::AddPicture(*this, "dark", kMask);
    darkMask->SetLayer(10);
    // The mask is a few black pixels: stretched over the whole screen.
    const Xal::Vector maskSize = darkMask->GetSize();
    // An 8 x 8 mask would get 1024 / 8 = 128 and 768 / 8 = 96; the test keeps a size of zero from
    // being divided by.
    if (maskSize.x > 0.0f && maskSize.y > 0.0f) darkMask->SetScaleF(1024.0f / maskSize.x, 768.0f / maskSize.y, 1.0f);
    const bool playable = LoadBoard(kConfig, [this](const pugi::xml_node& root) { return ReadFight(root, kConfig, config); });
    if (playable) {
        StartNextWave();
        auto* start = new velkar::CSequence("FightStarts");
        start->Then<Xal::CAlphaToAction>(darkMask, kMaskFade, 0.0f, 0.0f)
            .Then<Xal::CSleepAction>(kFirstSummon)
            .Then<velkar::CCallAction>([this] { Summon(); });
        AddChild(start);
    }
    BuildFrame();
}

void CSceneFinalFight::ShowHelp()
{
    helpKey = waveIndex == 1 ? "minigame_6_2" : waveIndex == 2 ? "minigame_6_3" : "minigame_6";
    CMinigameBase::ShowHelp();
}

void CSceneFinalFight::ShowJoker(bool on)
{
    if (on) joker->Start();
    else joker->Halt();
}

void CSceneFinalFight::Summon()
{
    // The summoning sequence belongs to the window, not to the wave, so the wave is checked again
    // when its time comes.
    if (wave && !won) wave->Summon();
}

void CSceneFinalFight::StartNextWave()
{
    // The call can come from the old wave's own NextStep, which must touch nothing of the wave
    // after it.
    if (wave) wave->Destroy();
    wave = nullptr;
    ++waveIndex;
    if (size_t(waveIndex) >= config.waves.size()) return;
    wave = new CWave(*this, config.waves[size_t(waveIndex)], config.areas, config.symbolPlaces);
    AddChild(wave);
}

void CSceneFinalFight::NextWave()
{
    // Set when the last wave is won, this flag keeps the fight from being counted twice.
    if (won) return;
    if (waveIndex >= kWaveCount - 1) {
        won = true;
        CountSolved();
        SkipMinigame();
        return;
    }
    StartNextWave();
    auto* next = new velkar::CSequence("NextWave");
    next->Then<Xal::CSleepAction>(kNextSummon).Then<velkar::CCallAction>([this] { Summon(); });
    AddChild(next);
}

} // namespace final_fight
