/*
 * Plays the swap puzzle on screen: builds the pictures from a board file, turns clicks into
 * selections and steps, and closes some time after the win. A click runs from DispatchEvent to
 * Press, which selects a piece or hands a permitted step to Step; that either moves the piece or
 * calls Bounce, and both ways end in AfterMove. Presses are ignored from the start of a step until
 * AfterMove clears busy. The state holds the pieces for the rules and chipOn holds their pictures,
 * so both have to change together.
 */
#include "Game/minigames/swap/SceneSwap.h"

#include "Engine/actions/CallbackActions.h"
#include "Engine/actions/ServiceActions.h"
#include "Engine/core/Engine.h"
#include "Engine/core/Log.h"
#include "Engine/scene/ButtonObject.h"
#include "Engine/scene/Clip.h"
#include "Game/level/common/Sequence.h"
#include "Game/minigames/frame/MinigameRegistry.h"
#include "Game/minigames/frame/Picture.h"
#include "Game/minigames/swap/Chip.h"
#include "Game/minigames/swap/SwapSolver.h"

#include <algorithm>
#include <cmath>
#include <pugixml.hpp>

namespace swap {

namespace {

constexpr const char* kImages = "images/minigames/swap/";
constexpr int kKeyReport = 68; // "D"
constexpr float kDegreesPerRadian = 57.29578f;

// Passes over null, which SelectLight and MoveLight return for an index that is off the board.
void SetAlpha(Xal::CGraphicsObject* picture, uint8_t alpha)
{
    if (picture) picture->SetColor(Xal::Color(alpha, 255, 255, 255));
}

} // namespace

CSceneSwap::CSceneSwap(int board) : CMinigameBase("Swap"), boardNumber(board)
{
    helpKey = "minigame_5";
    solvedTrophy = "trophy_22";
}

void CSceneSwap::BuildWindow()
{
    velkar::AddPicture(*this, "back", std::string(kImages) + "bg.png");
    // The board's own paths and places, drawn from its file: each board has its own.
    grooves = new Xal::CBaseObject("paths");
    AddChild(grooves);
    finalEffect = new Xal::CClip("final_effect");
    finalEffect->Load("animations/swap_final_effect.xml", "effect");
    finalEffect->SetAnimType(Xal::ForwardOnce);
    finalEffect->Stop();
    AddChild(finalEffect);

    std::vector<CChip*> chips;
    for (int i = 0; i < 6; ++i) {
        const bool knight = i < 3;
        chips.push_back(new CChip(knight, std::string(kImages) + (knight ? "knight.png" : "enemy.png")));
        AddChild(chips.back());
    }

    const std::string file = velkar::BoardPath(kFolder, boardNumber);
    playable = LoadBoard(file, [this, &file](const pugi::xml_node& root) { return board.Read(root, file); });
    // The window still gets its frame. The empty chipOn then makes Press return for every index,
    // and NextMove gives none.
    if (!playable) {
        BuildFrame();
        return;
    }
    AddPaths();
    state = board.Start();
    chipOn.assign(board.Places().size(), nullptr);
    for (size_t p = 0; p < board.Places().size(); ++p) {
        const SPlace& place = board.Places()[p];
        selectLights.push_back(velkar::AddPicture(*this, place.id, std::string(kImages) + "light_selected.png"));
        moveLights.push_back(velkar::AddPicture(*this, "light_move", std::string(kImages) + "light_move.png"));
        for (Xal::CGraphicsObject* light : {selectLights.back(), moveLights.back()}) {
            light->SetPosition(place.at);
            SetAlpha(light, 0);
        }
        // This picture takes the clicks for its place even while its alpha is 0; the move light is
        // only shown.
        selectLights.back()->SetClickable(true);
    }
    // Chips 0 to 2 are knights and 3 to 5 enemies, so the pictures land where Start() has put the
    // same pieces in the state.
    for (size_t i = 0; i < 3; ++i) {
        chipOn[size_t(CSwapBoard::kKnightStart[i])] = chips[i];
        chipOn[size_t(CSwapBoard::kEnemyStart[i])] = chips[i + 3];
    }
    for (size_t p = 0; p < chipOn.size(); ++p)
        if (chipOn[p]) chipOn[p]->SetPosition(board.Places()[p].at);
    BuildFrame();
    RequireSolvable(Solve(board, state).outcome, file);
}

void CSceneSwap::AddPaths()
{
    const std::vector<SPlace>& places = board.Places();
    for (size_t a = 0; a < places.size(); ++a)
        for (const int to : places[a].moves) {
            const size_t b = size_t(to);
            // A path listed on both ends is carved once.
            const std::vector<int>& back = places[b].moves;
            // With places 1 and 3 listing each other, the groove is drawn at a = 1 and skipped at
            // a = 3. A path listed only by place 3 is still drawn from there.
            if (b < a && std::find(back.begin(), back.end(), int(a)) != back.end()) continue;
            const Xal::Vector from = places[a].at;
            const Xal::Vector d{places[b].at.x - from.x, places[b].at.y - from.y, 0.0f};
            Xal::CGraphicsObject* groove = velkar::AddPicture(*grooves, "path", std::string(kImages) + "path.png");
            groove->SetHotSpot(Xal::HS_ML);
            groove->SetPosition(from);
            // For d = (30, 40) the angle is about 53.1 degrees.
            groove->SetRotation(std::atan2(d.y, d.x) * kDegreesPerRadian);
            const float width = groove->GetSize().x;
            // The same path is 50 long, so a picture 200 wide is scaled to 0.25 along its length.
            // A width of 0 would be a division by zero, so the scale is then left alone.
            if (width > 0.0f) groove->SetScaleF(std::sqrt(d.x * d.x + d.y * d.y) / width, 1.0f, 1.0f);
        }
    for (const SPlace& place : places) velkar::AddPicture(*grooves, "place", std::string(kImages) + "place.png")->SetPosition(place.at);
}

Xal::CGraphicsObject* CSceneSwap::SelectLight(int p) const
{
    return p >= 0 && size_t(p) < selectLights.size() ? selectLights[size_t(p)] : nullptr;
}

Xal::CGraphicsObject* CSceneSwap::MoveLight(int p) const
{
    return p >= 0 && size_t(p) < moveLights.size() ? moveLights[size_t(p)] : nullptr;
}

// Runs a new search on each call, so the cost is that of a whole solution and not of one move.
std::optional<SSwapMove> CSceneSwap::NextMove() const
{
    if (!playable) return std::nullopt;
    const velkar::SSolution<SSwapMove> solution = Solve(board, state);
    // front() needs at least one element, so an empty list has to be caught first.
    if (solution.moves.empty()) return std::nullopt;
    return solution.moves.front();
}

void CSceneSwap::DispatchEvent(Xal::Event event, Xal::CBaseObject* sender)
{
    if (event.type != Xal::Event::MouseDown || !sender) return;
    // Only the place lights take clicks; each is named after its place.
    for (size_t p = 0; p < selectLights.size(); ++p)
        if (selectLights[p] == sender) Press(int(p));
}

// What stands on the place decides. A piece becomes the selection, whatever its side; a free place
// is the target of the selected piece, or does nothing when none is selected. A target that cannot
// be reached also ends the selection.
void CSceneSwap::Press(int p)
{
    if (busy || won || IsClosing() || p < 0 || size_t(p) >= chipOn.size()) return;
    const int s = selected;
    if (chipOn[size_t(p)]) {
        // The old selection has to go first: DeselectPlace sets selected to -1 and darkens move
        // lights that the new selection may need.
        if (s != -1) DeselectPlace(s);
        Xal::PlayKnownSound("minigame_swap_choose_chip");
        SelectPlace(p);
        return;
    }
    if (s == -1) return;
    if (board.IsStep(state, s, p)) Step(s, p);
    else Xal::PlayKnownSound("minigame_swap_wrong_click");
    DeselectPlace(s);
}

// Expects a step that IsStep has accepted, so there is a chip on the starting place. Sets busy,
// which AfterMove clears once the piece has come to rest.
void CSceneSwap::Step(int from, int to)
{
    busy = true;
    CChip* chip = chipOn[size_t(from)];
    // Asked before anything is changed, so a refused piece keeps its place in both state and
    // chipOn.
    if (board.Bounces(state, to, chip->IsKnight() ? EPiece::Knight : EPiece::Enemy)) {
        Xal::PlayKnownSound("minigame_swap_chip_kick");
        Bounce(*chip, to);
        return;
    }
    Xal::PlayKnownSound("minigame_swap_chip_move");
    // State and chipOn take the new position at once, while the picture is still to slide there;
    // busy keeps presses out in the meantime.
    state[size_t(to)] = state[size_t(from)];
    state[size_t(from)] = char(EPiece::None);
    chipOn[size_t(to)] = chip;
    chipOn[size_t(from)] = nullptr;
    const Xal::Vector at = board.Places()[size_t(to)].at;
    // Without an engine there are no tweens to wait for, so the move ends within this call.
    if (!Xal::HasEngine()) {
        chip->SetPosition(at);
        AfterMove();
        return;
    }
    Xal::GetEngine().tweens.MoveTo(chip, at.x, at.y, kMoveSeconds, 0.0f, [this](void*) { AfterMove(); });
}

void CSceneSwap::Bounce(CChip& chip, int to)
{
    Xal::PlayKnownSound("wave4_minigame_swap_cancel");
    if (!Xal::HasEngine()) {
        AfterMove();
        return;
    }
    Xal::CTweenManager& tweens = Xal::GetEngine().tweens;
    const Xal::Vector there = board.Places()[size_t(to)].at;
    // Read before the tweens start, while the chip still stands on its own place.
    const Xal::Vector home = chip.GetPosition();
    // The piece goes out from 0 to 0.5 s and back until 0.8 s. Its red copy brightens from 0.5 to
    // 0.65 s and fades by 0.8 s, together with the return. Only the way back carries AfterMove, so
    // busy lasts for the whole movement.
    tweens.MoveTo(&chip, there.x, there.y, kMoveSeconds, 0.0f);
    tweens.MoveTo(&chip, home.x, home.y, kReturnSeconds, kMoveSeconds, [this](void*) { AfterMove(); });
    tweens.FadeTo(chip.KickBody(), 255.0f, kFlashSeconds, kMoveSeconds);
    tweens.FadeTo(chip.KickBody(), 0.0f, kFlashSeconds, kMoveSeconds + kFlashSeconds);
}

// Shared end of moves and bounces. On a win busy stays set and won is added, so no further press
// is taken.
void CSceneSwap::AfterMove()
{
    if (!CSwapBoard::IsSolved(state)) {
        busy = false;
        return;
    }
    won = true;
    CountSolved();
    Xal::PlayKnownSound("minigame_swap_final_effect");
    if (finalEffect) finalEffect->Play(true);
    // SkipMinigame is queued behind a sleep of 2.5 seconds instead of being called here, which
    // leaves time to see the final effect.
    auto* close = new velkar::CSequence("SwapWon");
    close->Then<Xal::CSleepAction>(kCloseAfterWin)
        .Then<Xal::CCallbackAction>(static_cast<velkar::CMinigameBase*>(this), &velkar::CMinigameBase::SkipMinigame);
    AddChild(close);
}

// Lights the free places that a path from p leads to. The neighbours of those places are not
// looked at, so a step to a lit place can still bounce.
void CSceneSwap::SelectPlace(int p)
{
    selected = p;
    SetAlpha(SelectLight(p), 255);
    for (const int near : board.Places()[size_t(p)].moves)
        if (!chipOn[size_t(near)]) SetAlpha(MoveLight(near), 255);
}

// Darkens every neighbour, free or not: after a step the piece itself stands on one of the places
// that were lit.
void CSceneSwap::DeselectPlace(int p)
{
    selected = -1;
    SetAlpha(SelectLight(p), 0);
    for (const int near : board.Places()[size_t(p)].moves) SetAlpha(MoveLight(near), 0);
}

int CSceneSwap::OnKeyUp(int key)
{
    if (Xal::HasEngine()) {
        bool cheats = false;
        Xal::GetEngine().config.GetBool("cheats", cheats);
        if (cheats && key == kKeyReport && Xal::GetEngine().resources) Xal::GetEngine().resources->Report();
    }
    // Every key counts as handled, including those that do nothing here.
    return Xal::InputResult::Handled;
}

} // namespace swap
