#include "tools/autoplay/PlaySession.h"
#include "Game/minigames/frame/MinigameBase.h"

#include "Engine/core/Log.h"
#include "Engine/core/Utf.h"
#include "Engine/text/LabelObject.h"
#include "Game/level/bonuses/BonusManager.h"
#include "Game/level/bonuses/BoosterManager.h"
#include "Game/level/common/LevelParts.h"
#include "Game/level/orders/LevelServices.h"
#include "Game/level/scene/SceneVelkar.h"
#include "tools/autoplay/PlayChooser.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace autoplay {

// Writes stars only when the label is found, so a caller that passes a pointer should set a start
// value first, as Report does with 0.
bool IsWon(const velkar::CSceneVelkar& scene, int* stars)
{
    const auto* mark = dynamic_cast<const Xal::CLabelObject*>(scene.GetChild("level_won", false));
    if (!mark) return false;
    if (stars) *stars = std::atoi(Xal::Utf16ToUtf8(mark->GetText()).c_str());
    return true;
}

std::vector<SScriptEvent> CPlaySession::EventsFor(velkar::CSceneVelkar* scene, int frame)
{
    std::vector<SScriptEvent> events;
    if (done || !scene) return events;
    if (IsWon(*scene) && ++wonFor >= kWonFrames) {
        done = true;
        return events;
    }
    SScriptEvent event = pending;
    event.frame = frame;
    switch (step) {
    case 0: {
        if (rest > 0) {
            --rest;
            break;
        }
        // A minigame over the level takes every click until it closes.
        velkar::CMinigameBase* game = OpenMinigame(*scene);
        // A trophy won by the very click that opened the minigame is announced over it: closed first.
        std::optional<SClickTarget> target = game ? AnnouncementClose(*scene) : std::nullopt;
        // A board that closes as it is won announces its trophy at once: it is still counted.
        if (game && target && game->IsClosing()) (void)minigames.Choose(*game);
        // A player tries again a while later: what covered the object may have gone.
        for (auto it = givenUpAt.begin(); it != givenUpAt.end();)
            if (frame - it->second >= kRetryFrames) {
                unclickable.erase(it->first);
                it = givenUpAt.erase(it);
            } else {
                ++it;
            }
        if (!target) target = game ? minigames.Choose(*game) : ChooseClick(*scene, useBoosts, &unclickable);
        if (!target) break;
        // The same road object again at once: the last click did not reach it (a renewed
        // pumpkin or breakdown comes back only seconds later).
        const bool again = target->object && target->object == lastObject && frame - lastObjectFrame <= kRepeatFrames;
        sameObjectClicks = again ? sameObjectClicks + 1 : 0;
        lastObject = target->object;
        lastObjectFrame = frame;
        if (sameObjectClicks >= kClicksBeforeGivingUp) {
            Xal::Info("playtester: clicks on %s land on something over it; trying others", target->what.c_str());
            unclickable.insert(target->object);
            givenUpAt[target->object] = frame;
            lastObject = nullptr;
            sameObjectClicks = 0;
        }
        if (clicks == 0)
            Xal::Info("playtester: level %d in game mode %d", level, velkar::LevelParts().profile->GetGameMode());
        pending.kind = SScriptEvent::Kind::Move;
        pending.x = target->at.x;
        pending.y = target->at.y;
        pending.value = 0;
        holding = target->hold;
        event = pending;
        event.frame = frame;
        events.push_back(event);
        Xal::Info("playtester: frame %d: %s on %s at (%.0f, %.0f)", frame, target->hold ? "press" : "click", target->what.c_str(),
                  double(target->at.x),
                  double(target->at.y));
        step = 1;
        break;
    }
    case 1:
        // A second move: the first may only take the mouse off the object it was over.
        events.push_back(event);
        step = 2;
        break;
    case 2:
        event.kind = SScriptEvent::Kind::Down;
        events.push_back(event);
        step = holding ? 4 : 3;
        break;
    case 4: {
        // A drag: the button stays down while the mouse moves where the minigame leads.
        velkar::CMinigameBase* game = OpenMinigame(*scene);
        const std::optional<Xal::Vector> to = game ? minigames.Drag(*game) : std::nullopt;
        if (to) {
            pending.x = to->x;
            pending.y = to->y;
            event = pending;
            event.frame = frame;
            events.push_back(event);
            break;
        }
        Xal::Info("playtester: frame %d: let go at (%.0f, %.0f)", frame, double(pending.x), double(pending.y));
        holding = false;
        [[fallthrough]];
    }
    default:
        event.kind = SScriptEvent::Kind::Up;
        events.push_back(event);
        ++clicks;
        step = 0;
        rest = kClickRest;
        break;
    }
    return events;
}

std::string JsonSeconds(float seconds)
{
    // JSON has no NaN or infinity: a time that is not a number is no time at all.
    if (!std::isfinite(seconds)) return "null";
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", double(seconds));
    return text;
}

std::string CPlaySession::Report(const velkar::CSceneVelkar* scene) const
{
    int stars = 0;
    const bool won = scene && IsWon(*scene, &stars);
    const velkar::CLevelServices* services = scene ? scene->GetServices() : nullptr;
    int refused = 0;
    std::string reasons;
    if (services)
        for (const auto& [reason, count] : services->Refusals()) {
            refused += count;
            reasons += (reasons.empty() ? "\"" : ",\"") + reason + "\":" + std::to_string(count);
        }
    char text[768];
    std::snprintf(text, sizeof text,
                  "{\"level\":%d,\"won\":%s,\"seconds_used\":%s,\"time_limit\":%s,\"stars\":%d,\"clicks_placed\":%d,"
                  "\"clicks_refused\":%d,\"refusals\":{%s},\"bonuses_used\":%d,\"boosters_used\":%d,\"crafted\":%d,"
                  "\"minigames_solved\":%d,\"minigames_skipped\":%d,\"differences_found\":%d,\"ship_checkpoints\":%d}",
                  level, won ? "true" : "false", JsonSeconds(velkar::LevelPlayTime()).c_str(),
                  JsonSeconds(scene ? scene->GetLevelTime() : 0.0f).c_str(), stars,
                  services ? services->OrdersPlaced() : 0, refused, reasons.c_str(),
                  scene && scene->Bonuses() ? scene->Bonuses()->Spent() : 0,
                  scene && scene->Boosters() ? scene->Boosters()->Uses() : 0, scene ? scene->CraftedItems() : 0,
                  minigames.Solved(), minigames.Skipped(), minigames.DifferencesFound(), minigames.CheckpointsPassed());
    return text;
}

} // namespace autoplay
