/*
 * Plays one wave from the summoning film to the win or a restart. The constructor arranges the
 * guards; Summon leads to StartRound, where each guard comes in and reports to Arrive, and the
 * last arrival opens the wave to strikes, in a guard wave by way of the first lit symbol. Strike
 * closes it again, judges the hit and leads through a film to NextStep or ResetWave. A guard's id
 * is its index in guards, symbols and arrived, and areas hold these ids, -1 for an empty one. The
 * flag accepting is true only while the player may strike.
 */
#include "Game/minigames/final_fight/Wave.h"

#include "Engine/actions/AlphaActions.h"
#include "Engine/actions/ServiceActions.h"
#include "Engine/core/Engine.h"
#include "Engine/scene/ButtonObject.h"
#include "Game/level/common/Sequence.h"
#include "Game/minigames/final_fight/Guard.h"
#include "Game/minigames/final_fight/GuardSymbol.h"
#include "Game/minigames/final_fight/SceneFinalFight.h"
#include "Game/minigames/frame/CallAction.h"
#include "Game/minigames/frame/Film.h"

#include <cstdlib>
#include <numeric>

namespace final_fight {

namespace {

constexpr int kShuffleSwaps = 1000;
// A joker wave's real joker leaves from a little higher in his film.
const Xal::Vector kJokerHideAt{-2.0f, -37.0f, 0.0f};

} // namespace

CWave::CWave(CSceneFinalFight& fightScene, const SWaveData& wave, const std::vector<SAreaData>& areaData,
             const std::vector<Xal::Vector>& places)
    : CBaseObject("wave"), fight(fightScene), data(wave), symbolPlaces(places)
{
    const size_t usable = data.jokerWave ? areaData.size() : std::min(areaData.size(), kGuardWaveAreas);
    for (size_t a = 0; a < usable; ++a) {
        auto* area = new CGuardArea(areaData[a].at, areaData[a].outline);
        AddChild(area);
        areas.push_back(area);
    }
    summon = new velkar::CFilm("summon");
    summon->OpenFilm(data.summon, false, false);
    summon->SetPositionF(-79.5f, -160.0f, 0.0f);
    AddChild(summon);
    for (const SGuardData& one : data.guards) {
        auto* guard = new CGuard(one);
        AddChild(guard);
        guards.push_back(guard);
        if (data.jokerWave && one.id == 0) guard->Hide()->SetPosition(kJokerHideAt);
        if (data.jokerWave) continue;
        auto* symbol = new CGuardSymbol(one.symbol);
        AddChild(symbol);
        symbols.push_back(symbol);
    }
    for (velkar::CFilm** film : {&attack, &die}) {
        *film = new velkar::CFilm(film == &attack ? "attack" : "die");
        (*film)->OpenFilm(film == &attack ? data.attack : data.die, false, data.jokerWave);
        AddChild(*film);
    }
    arrived.assign(guards.size(), false);
    Arrange();
}

velkar::CSequence& CWave::Queue(const char* name)
{
    auto* queue = new velkar::CSequence(name);
    AddChild(queue);
    return *queue;
}

// The caller sets the size; what the list held before is overwritten by 0 to n - 1, and swaps keep
// it a permutation.
void CWave::ShuffleInto(std::vector<int>& list) const
{
    std::iota(list.begin(), list.end(), 0);
    if (list.size() < 2) return;
    for (int swap = 0; swap < kShuffleSwaps; ++swap) {
        const size_t a = size_t(std::rand()) % list.size();
        const size_t b = size_t(std::rand()) % list.size();
        if (a != b) std::swap(list[a], list[b]);
    }
}

std::vector<int> CWave::Layout() const
{
    std::vector<int> layout;
    for (const CGuardArea* area : areas) layout.push_back(area->GetGuard());
    return layout;
}

void CWave::Arrange()
{
    const size_t n = guards.size();
    order.resize(n);
    ShuffleInto(order);
    std::vector<int> places(n);
    // A wave that starts over shows the guards in new places, or the player would only
    // have to remember the last try.
    for (int tries = 0; tries < 16; ++tries) {
        ShuffleInto(places);
        std::vector<int> after(areas.size(), -1);
        // places[g] is the area of guard g. With places 2, 0, 1 and four areas, guard 0 goes to
        // area 2, guard 1 to 0, guard 2 to 1, and after becomes 1, 2, 0, -1. Only the first n
        // areas are used, so n must not exceed their number.
        for (size_t g = 0; g < n; ++g) after[size_t(places[g])] = guards[g]->GetId();
        // A single guard has no other order to try, and the last try is kept even if it repeats
        // the layout, so the loop ends.
        if (n < 2 || after != lastLayout) break;
    }
    for (CGuardArea* area : areas) area->SetGuard(-1);
    for (size_t g = 0; g < n; ++g) {
        CGuardArea* area = areas[size_t(places[g])];
        area->SetGuard(guards[g]->GetId());
        guards[g]->SetPosition(area->GetPosition());
        if (data.jokerWave) guards[g]->SetLayer(size_t(places[g]) == n - 1 ? 4 : 5);
    }
    lastLayout = Layout();
    if (!data.jokerWave) {
        std::vector<int> slots(n);
        ShuffleInto(slots);
        for (size_t g = 0; g < n; ++g) {
            symbols[g]->SetPosition(symbolPlaces[size_t(slots[g])]);
            // The first two places hold their symbols mirrored.
            symbols[g]->SetScaleF(slots[g] <= 1 ? -1.0f : 1.0f, 1.0f, 1.0f);
        }
    }
    step = 0;
}

void CWave::Summon()
{
    Xal::PlayKnownSound("minigame_final_fight_summon");
    fight.ShowJoker(false);
    summon->Start([this] { StartRound(); });
}

void CWave::StartRound()
{
    // In a joker wave he stays away from the back: he is among the guards.
    if (!data.jokerWave) fight.ShowJoker(true);
    summon->Halt();
    arrived.assign(guards.size(), false);
    for (size_t g = 0; g < guards.size(); ++g) {
        CGuard* guard = guards[g];
        // Each comes at its own moment within the spread, whatever the library's RAND_MAX.
        const float delay = float(std::rand() % 32768) / 32767.0f * kArrivalSpread;
        velkar::CSequence& comes = Queue("GuardComes");
        comes.Then<Xal::CSleepAction>(delay);
        if (data.jokerWave) {
            comes.Then<velkar::CCallAction>([this, guard] {
                Xal::PlayKnownSound("minigame_final_fight_summon_clones");
                guard->Show()->Start([this, guard] {
                    guard->Show()->Halt();
                    guard->Stay()->Start();
                    Arrive(size_t(guard->GetId()));
                });
            });
            continue;
        }
        // The stay film starts transparent along with the show film, and the two cross-fade in the
        // last fifth: for a show film of 2 seconds, after 1.6 seconds and for 0.4.
        const float d = guard->Show()->Length();
        comes.Then<velkar::CCallAction>([guard] {
                 Xal::PlayKnownSound("minigame_final_fight_show_and_hide_guard");
                 guard->Show()->Start();
                 guard->Stay()->Start();
                 guard->Stay()->SetColor(Xal::Color(0, 255, 255, 255));
             })
            .Then<Xal::CSleepAction>(0.8f * d)
            .Then<Xal::CAlphaToAction>(guard->Show(), 0.2f * d, 0.0f, 0.0f)
            .Then<Xal::CAlphaToAction>(guard->Stay(), 0.2f * d, 255.0f, 0.2f * d)
            .Then<velkar::CCallAction>([this, guard] {
                guard->Show()->Halt();
                // Back to full alpha for the next round, since the same film plays again if the
                // wave starts over.
                guard->Show()->SetColor(Xal::Color(255, 255, 255, 255));
                Arrive(size_t(guard->GetId()));
            });
    }
}

void CWave::Arrive(size_t guard)
{
    if (guard >= arrived.size()) return;
    // StartRound has cleared the list, so only the last guard of this round gets past the loop.
    arrived[guard] = true;
    for (const bool here : arrived)
        if (!here) return;
    if (data.jokerWave) accepting = true;
    else ShowSymbols();
}

void CWave::ShowSymbols()
{
    for (CGuardSymbol* symbol : symbols) symbol->Appear();
    Queue("FirstLight")
        .Then<Xal::CSleepAction>(0.5f)
        .Then<Xal::CSleepAction>(kFirstLight - 0.5f)
        .Then<velkar::CCallAction>([this] {
            LightSymbol();
            accepting = true;
        });
}

// order[step] is a guard's id, and symbols run parallel to guards, so it is the index too; step
// must be below order.size().
void CWave::LightSymbol() { symbols[size_t(order[size_t(step)])]->Light(); }

int CWave::OnMouseUp(int button)
{
    const int result = CBaseObject::OnMouseUp(button);
    if (result >= Xal::InputResult::Handled || !accepting || !Xal::HasEngine()) return result;
    return Strike(Xal::GetEngine().input.mouse) ? Xal::InputResult::Handled : result;
}

std::optional<Xal::Vector> CWave::RightStrike() const
{
    if (!accepting) return std::nullopt;
    const int wanted = data.jokerWave ? 0 : order[size_t(step)];
    for (const CGuardArea* area : areas)
        if (area->GetGuard() == wanted) return area->GetPosition();
    return std::nullopt;
}

bool CWave::Strike(const Xal::Vector& point)
{
    if (!accepting) return false;
    CGuardArea* hit = nullptr;
    for (CGuardArea* area : areas) {
        // An empty area holds nobody to strike, in a joker wave too.
        if (area->GetGuard() == -1) continue;
        // Where outlines overlap, the first area in the list takes the strike.
        if (area->Contains(point)) {
            hit = area;
            break;
        }
    }
    if (!hit) return false;
    // Closed until the outcome has played, so that a second strike cannot queue a second one.
    accepting = false;
    const int k = hit->GetGuard();
    // The struck guard leaves whether it was the right one or not; with its area empty, ResetWave
    // does not send it away again.
    hit->SetGuard(-1);
    bool right = false;
    float wait = 0.0f;
    if (data.jokerWave) {
        for (size_t g = 0; g < guards.size() && g < 5; ++g) guards[g]->Leave();
        // Guard 0 is the real joker, wherever Arrange has put him.
        right = k == 0;
        Xal::PlayKnownSound(right ? "minigame_final_fight_kill_joker" : "minigame_final_fight_defending_from_joker");
        wait = guards.front()->Hide()->Length();
    } else {
        guards[size_t(k)]->Leave();
        symbols[size_t(order[size_t(step)])]->Dim();
        right = k == order[size_t(step)];
        Xal::PlayKnownSound(right ? "minigame_final_fight_kill_guard" : "minigame_final_fight_defending_from_guard");
        wait = guards[size_t(k)]->Hide()->Length();
    }
    // The outcome film starts only when the leaving one has run its length; right is copied, as
    // the local is gone by then.
    Queue("StrikeLands").Then<Xal::CSleepAction>(wait).Then<velkar::CCallAction>([this, right] {
        if (right) die->Start([this] { NextStep(); });
        else attack->Start([this] { ResetWave(); });
    });
    return true;
}

void CWave::NextStep()
{
    if (data.jokerWave) {
        fight.NextWave();
        return;
    }
    die->Halt();
    // Done before step moves on, since the symbol is found by it.
    symbols[size_t(order[size_t(step)])]->Remove();
    ++step;
    if (size_t(step) < order.size()) {
        accepting = true;
        LightSymbol();
    } else {
        fight.NextWave();
    }
}

void CWave::ResetWave()
{
    attack->Halt();
    // One index serves two lists: symbol a and area a need not belong to the same guard. Arrange
    // fills the first guards.size() areas only, so this clears every occupied one.
    for (size_t a = 0; a < guards.size(); ++a) {
        if (!data.jokerWave && symbols[a]->IsShown()) symbols[a]->Remove();
        if (a >= areas.size()) continue;
        const int g = areas[a]->GetGuard();
        areas[a]->SetGuard(-1);
        if (!data.jokerWave && g >= 0 && size_t(g) < guards.size()) guards[size_t(g)]->Leave();
    }
    step = 0;
    velkar::CSequence& again = Queue("WaveAgain");
    // Guards still standing need time to leave before Arrange moves them; in a joker wave Strike
    // has already sent them off.
    if (!data.jokerWave)
        again.Then<Xal::CPlaySoundAction>("minigame_final_fight_show_and_hide_guard", 0.0f)
            .Then<Xal::CSleepAction>(guards.front()->Hide()->Length());
    again.Then<velkar::CCallAction>([this] { Arrange(); })
        .Then<Xal::CSleepAction>(0.2f)
        .Then<velkar::CCallAction>([this] {
            // A joker wave comes back without the summoning film.
            if (data.jokerWave) StartRound();
            else Summon();
        });
}

} // namespace final_fight
