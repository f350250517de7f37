#include "tools/autoplay/MinigamePlayer.h"

#include "Engine/actions/BaseAction.h"
#include "Engine/core/Log.h"
#include "Engine/scene/ButtonObject.h"
#include "Engine/scene/GraphicsObject.h"
#include "Game/level/scene/SceneVelkar.h"
#include "Game/minigames/differences/Otherness.h"
#include "Game/minigames/differences/SceneDifferences.h"
#include "Game/minigames/aerostat/Aerostat.h"
#include "Game/minigames/aerostat/Arrow.h"
#include "Game/minigames/aerostat/SceneAerostat.h"
#include "Game/minigames/final_fight/SceneFinalFight.h"
#include "Game/minigames/final_fight/Wave.h"
#include "Game/minigames/frame/MinigameBase.h"
#include "Game/minigames/ship/SceneShip.h"
#include "Game/minigames/ship/ShipPieces.h"
#include "Game/minigames/star/Crystal.h"
#include "Game/minigames/star/SceneStar.h"
#include "Game/minigames/swap/SceneSwap.h"

#include <cmath>

namespace autoplay {

namespace {

// The anchor is held this far ahead of the ship along its way (the ship sails at about
// this many units a second, outrunning pirates it passes).
constexpr size_t kLead = 12;
// Past the way's end, so that the ship enters the checkpoint's zone instead of creeping up.
constexpr float kOvershoot = 3.0f;
constexpr float kSampleStep = 1.0f;

// A point in the coordinates of object's children on the screen (a window grows as it opens).
Xal::Vector OnScreen(const Xal::CBaseObject& object, const Xal::Vector& local)
{
    const Xal::Transform world = object.GetWorldTransform();
    return {world.position.x + local.x * world.scale.x, world.position.y + local.y * world.scale.y, 0.0f};
}

} // namespace

velkar::CMinigameBase* OpenMinigame(const velkar::CSceneVelkar& scene)
{
    const Xal::CBaseObject* container = scene.GetChild("minigame_container", true);
    if (!container) return nullptr;
    for (size_t i = container->ChildCount(); i-- > 0;) {
        auto* game = dynamic_cast<velkar::CMinigameBase*>(container->ChildAt(i));
        if (game && !game->IsDestroyed()) return game;
    }
    return nullptr;
}

void CMinigamePlayer::Count(velkar::CMinigameBase& game, bool won)
{
    const std::shared_ptr<const bool> watch = game.LifeSignal().Watch();
    if (watch == counted) return;
    counted = watch;
    if (won) ++solved;
    else ++skipped;
    Xal::Info("playtester: minigame \"%s\" %s", game.GetId().c_str(), won ? "solved" : "skipped");
}

std::optional<SClickTarget> CMinigamePlayer::SkipButton(velkar::CMinigameBase& game)
{
    Xal::CButtonObject* button = game.GetSkipButton();
    if (!button || button->IsDisabled() || !button->IsVisible()) return std::nullopt;
    Count(game, false);
    return SClickTarget{PictureCentre(*button), "the minigame's skip button"};
}

std::optional<SClickTarget> CMinigamePlayer::Choose(velkar::CMinigameBase& game)
{
    // The fight closes in the frame of its winning blow.
    if (auto* fight = dynamic_cast<final_fight::CSceneFinalFight*>(&game); fight && fight->IsWon()) Count(game, true);
    if (game.IsClosing()) return std::nullopt;
    if (skip) return SkipButton(game);
    if (auto* swap = dynamic_cast<swap::CSceneSwap*>(&game)) {
        if (swap->IsWon()) Count(game, true);
        if (swap->IsBusy() || swap->IsWon()) return std::nullopt;
        const std::optional<swap::SSwapMove> move = swap->NextMove();
        if (!move) return SkipButton(game);
        const int place = swap->Selected() == move->from ? move->to : move->from;
        return SClickTarget{PictureCentre(*swap->SelectLight(place)), "swap place " + std::to_string(place)};
    }
    if (auto* star = dynamic_cast<star::CSceneStar*>(&game)) {
        if (star->Board().IsSolved(star->State())) Count(game, true);
        if (star->IsBusy()) return std::nullopt;
        const std::optional<int> crystal = star->NextMove();
        if (!crystal) return SkipButton(game);
        return SClickTarget{PictureCentre(*star->Crystal(*crystal)), "crystal " + std::to_string(*crystal)};
    }
    if (auto* differences = dynamic_cast<differences::CSceneDifferences*>(&game)) {
        if (differences->AllFound()) {
            const bool first = !counted || counted != game.LifeSignal().Watch();
            Count(game, true);
            if (first) differencesFound += differences->FoundCount();
            return std::nullopt;
        }
        const auto& found = differences->Differences();
        for (size_t d = 0; d < found.size(); ++d) {
            if (found[d]->found) continue;
            // Every other difference is pressed on the mirrored side.
            Xal::Vector at = differences->Board().PressPoint(d);
            const bool mirrored = d % 2 == 1;
            if (mirrored) at.x = -at.x;
            return SClickTarget{OnScreen(*differences, at),
                                std::string(mirrored ? "the mirror of difference " : "difference ") + std::to_string(d)};
        }
        return SkipButton(game);
    }
    if (auto* ship = dynamic_cast<ship::CSceneShip*>(&game)) return ChooseShip(*ship);
    if (auto* balloon = dynamic_cast<aerostat::CSceneAerostat*>(&game)) {
        if (balloon->IsWon()) Count(game, true);
        return ArrowToKnock(*balloon);
    }
    if (auto* fight = dynamic_cast<final_fight::CSceneFinalFight*>(&game)) {
        const final_fight::CWave* wave = fight->Wave();
        const std::optional<Xal::Vector> strike = wave ? wave->RightStrike() : std::nullopt;
        if (!strike) return std::nullopt;
        return SClickTarget{*strike, std::string(wave->IsJokerWave() ? "the real joker" : "the guard of the lit symbol")};
    }
    return SkipButton(game);
}

std::optional<SClickTarget> CMinigamePlayer::ChooseShip(ship::CSceneShip& game)
{
    if (game.IsFinishing() && game.CurrentCheckpoint() != wayFrom) {
        // The last checkpoint ends the stage while the anchor is still held.
        checkpointsPassed += game.CurrentCheckpoint() - wayFrom;
        wayFrom = game.CurrentCheckpoint();
    }
    if (game.Stage() == ship::CSceneShip::kStages && game.IsFinishing()) Count(game, true);
    ship::CAnchor* anchor = game.Anchor();
    if (game.IsFinishing() || game.IsSinking() || !anchor || !anchor->IsVisible() || anchor->IsDisabled() || !game.Ship())
        return std::nullopt;
    const ship::SStage& stage = game.StageData();
    const Xal::Vector from = game.Ship()->GetPosition();
    // Wide of the pirates when there is room, else straight through.
    ship::SWay found = ship::FindWay(stage, game.Obstacles(), game.Ship()->Size(), from, game.CurrentCheckpoint(), true);
    if (found.outcome != velkar::ESolveOutcome::Solved)
        found = ship::FindWay(stage, game.Obstacles(), game.Ship()->Size(), from, game.CurrentCheckpoint(), false);
    if (found.outcome != velkar::ESolveOutcome::Solved) return SkipButton(game);
    way = std::move(found.points);
    if (way.empty()) way.push_back(from);
    if (way.size() >= 2) way.push_back(way.back() + (way.back() - way[way.size() - 2]) * kOvershoot);
    wayFrom = game.CurrentCheckpoint();
    wayAt = 0;
    return SClickTarget{PictureCentre(*anchor), "the anchor, stage " + std::to_string(game.Stage()) + " checkpoint " +
                                                   std::to_string(game.CurrentCheckpoint()),
                        true};
}

std::optional<Xal::Vector> CMinigamePlayer::Drag(velkar::CMinigameBase& game)
{
    auto* ship = dynamic_cast<ship::CSceneShip*>(&game);
    if (!ship || game.IsClosing() || ship->IsFinishing() || ship->IsSinking() || !ship->Anchor() || !ship->Ship() ||
        !ship->Anchor()->dragging || way.empty())
        return std::nullopt;
    // A new checkpoint passed: let go and plan the next leg.
    if (ship->CurrentCheckpoint() != wayFrom) {
        checkpointsPassed += ship->CurrentCheckpoint() - wayFrom;
        wayFrom = ship->CurrentCheckpoint();
        return std::nullopt;
    }
    const Xal::Vector at = ship->Ship()->GetPosition();
    const auto distance = [&](size_t i) { return std::hypot(way[i].x - at.x, way[i].y - at.y); };
    for (size_t i = wayAt + 1; i < way.size() && i <= wayAt + kLead; ++i)
        if (distance(i) < distance(wayAt)) wayAt = i;
    // The farthest point ahead the ship can sail to straight without touching a rock: it
    // sails in a straight line, and a point round a bend would cut the corner.
    const Xal::Vector size = ship->Ship()->Size();
    const auto clear = [&](const Xal::Vector& to) {
        const float length = std::hypot(to.x - at.x, to.y - at.y);
        for (float t = 0.0f; t <= length; t += kSampleStep) {
            const float f = length > 0.0f ? t / length : 0.0f;
            if (ship->Obstacles().BoxHits(at + (to - at) * f, size)) return false;
        }
        return true;
    };
    size_t lead = std::min(way.size() - 1, wayAt + 1);
    for (size_t i = std::min(way.size() - 1, wayAt + kLead); i > wayAt; --i)
        if (clear(way[i])) {
            lead = i;
            break;
        }
    return OnScreen(*ship->Anchor()->GetParent(), way[lead]);
}

std::optional<SClickTarget> CMinigamePlayer::ArrowToKnock(const aerostat::CSceneAerostat& game)
{
    // The click lands a few frames after it is chosen: aim where the arrow will be then,
    // and only at one close enough to the balloon to matter.
    const aerostat::CAerostat& balloon = *game.Balloon();
    const float lead = kFramesToPress * Xal::FrameTime();
    for (aerostat::CArrow* arrow : game.Arrows()) {
        if (!arrow->IsFlying()) continue;
        const float reach = arrow->Speed() * (lead + kKnockMargin);
        const Xal::Vector tip = arrow->Tip();
        const Xal::Vector ahead{tip.x + reach, tip.y, 0.0f};
        if (!balloon.Contains(ahead) && !balloon.Contains({tip.x + reach / 2.0f, tip.y, 0.0f})) continue;
        Xal::Vector at = PictureCentre(*arrow);
        at.x += arrow->Speed() * lead;
        return SClickTarget{at, "an arrow"};
    }
    return std::nullopt;
}

} // namespace autoplay
