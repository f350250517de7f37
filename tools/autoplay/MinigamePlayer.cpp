#include "tools/autoplay/MinigamePlayer.h"

#include "Engine/actions/BaseAction.h"
#include "Engine/core/Log.h"
#include "Engine/scene/ButtonObject.h"
#include "Engine/scene/GraphicsObject.h"
#include "Game/level/scene/SceneVelkar.h"
#include "Game/minigames/aerostat/Aerostat.h"
#include "Game/minigames/aerostat/Arrow.h"
#include "Game/minigames/aerostat/SceneAerostat.h"
#include "Game/minigames/final_fight/SceneFinalFight.h"
#include "Game/minigames/final_fight/Wave.h"
#include "Game/minigames/frame/MinigameBase.h"
#include "Game/minigames/star/Crystal.h"
#include "Game/minigames/star/SceneStar.h"
#include "Game/minigames/swap/SceneSwap.h"

namespace autoplay {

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
