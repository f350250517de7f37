/*
 * Turns a finished level into a star rating, stores it and leads on to what the player picks.
 * Showing the window rates the level and queues the star animation, whose last step counts the
 * trophies. A button click before that step counts them at once. Separate flags keep the rating,
 * the counting and the choice to one time each.
 */
#include "Game/level/windows/WinWindow.h"

#include "Engine/actions/AlphaActions.h"
#include "Engine/actions/CallbackActions.h"
#include "Engine/actions/MoveActions.h"
#include "Engine/actions/ServiceActions.h"
#include "Engine/core/Engine.h"
#include "Engine/core/Log.h"
#include "Game/level/common/LevelParts.h"
#include "Game/level/common/LevelTrophies.h"
#include "Game/level/objects/Obstacles.h"
#include "Game/level/scene/SceneVelkar.h"
#include "Game/level/windows/NewTrophyWindow.h"
#include "Game/level/common/Sequence.h"

#include <algorithm>
#include <string>
#include <vector>

namespace velkar {

CWinWindow::CWinWindow(std::string name, CSceneVelkar& scene) : CMenuWindow(std::move(name), kScreen), scene(scene) {}

void CWinWindow::OnShowStart()
{
    // Shown once per level: a second show must not rate (or animate) again.
    if (rated) return;
    rated = true;
    stars = scene.StarRating();
    // Stored before the animation starts, so leaving the window early does not lose the rating.
    LevelParts().profile->SetLevelStars(scene.GetLevel(), stars);
    if (Xal::HasEngine()) Xal::GetEngine().sound.Play("wave3_show_win_window");
    AnimateStars();
}

void CWinWindow::AnimateStars()
{
    auto* queue = new CSequence("StarsQueue");
    // The stars are children named from zero: a rating of 2 animates "star_0" and "star_1". A
    // missing one is skipped together with its sound and pause.
    for (int i = 0; i < stars; ++i) {
        const std::string starName = "star_" + std::to_string(i);
        Xal::CBaseObject* star = GetChild(starName, true);
        if (!star) {
            Xal::Info("Win window: no \"%s\" in %s; that star is not shown", starName.c_str(), kScreen);
            continue;
        }
        star->SetScaleF(kStarStartScale, kStarStartScale, 1.0f);
        queue->Then<Xal::CScaleToAction>(star, kStarGrowSeconds, Xal::Vector{1.0f, 1.0f, 1.0f}, kStarGrowSeconds)
            .Then<Xal::CShowAction>(star, kStarShowSeconds, kStarShowSeconds)
            .Then<Xal::CPlaySoundAction>("wave3_win_window_star", 0.0f)
            .Then<Xal::CSleepAction>(kStarPauseSeconds);
    }
    // This step is queued even when no star was found or earned, so the trophies are still
    // counted.
    queue->Then<Xal::CSleepAction>(kTrophiesAfterStarsSeconds).Then<Xal::CCallbackAction>(this, &CWinWindow::CountTrophies);
    AddChild(queue);
}

void CWinWindow::CountTrophies()
{
    // Reached both from the end of the star queue and from a button click; whichever comes first
    // does the counting.
    if (trophiesCounted) return;
    trophiesCounted = true;
    // Older announcements move forward before the counting below can open new ones.
    BringAnnouncementsForward();
    CountLevelWon(scene.GetLevel(), scene.GetLevelTime(), scene.GetElapsedTime());
    const auto& objects = scene.Objects();
    const bool hadObstacles = std::any_of(objects.begin(), objects.end(), [](const CBasePathObject* object) {
        return dynamic_cast<const CObstacleObject*>(object) != nullptr;
    });
    const bool obstacleLeft = std::any_of(objects.begin(), objects.end(), [](const CBasePathObject* object) {
        return dynamic_cast<const CObstacleObject*>(object) && !object->IsTaken();
    });
    // The level must have had obstacles and all of them must be taken. With two obstacles and one
    // taken, obstacleLeft is true and nothing is counted; a level without obstacles does not count
    // either.
    if (hadObstacles && !obstacleLeft) CountRoadsCleared();
}

void CWinWindow::BringAnnouncementsForward()
{
    // The rating (three stars on enough levels) can finish a trophy while this window opens,
    // before it is attached: the window then lands in front of that announcement.
    Xal::CBaseObject* parent = GetParent();
    if (!parent) return;
    // Gathered first and moved afterwards, because reordering the children while walking them by
    // index could skip one.
    std::vector<Xal::CBaseObject*> announcements;
    for (size_t i = 0; i < parent->ChildCount(); ++i)
        if (Xal::CBaseObject* child = parent->ChildAt(i); child->GetId() == CNewTrophyWindow::kName && !child->IsDestroyed())
            announcements.push_back(child);
    // In their own order, so that the latest stays on top.
    for (Xal::CBaseObject* announcement : announcements) announcement->BringForward();
}

void CWinWindow::DispatchEvent(Xal::Event event, Xal::CBaseObject* sender)
{
    if (event.type != Xal::Event::MouseUp || !sender || sender->IsDisabled() || chosen) return;
    const std::string& id = sender->GetId();
    if (id != "restart" && id != "menu" && id != "next") return;
    // One choice per window: a second click while it closes changes nothing.
    chosen = true;
    // Counted before the scene is told to move on, since the counting reads this level's times and
    // objects.
    CountTrophies();
    SetDisabled(true);
    Hide();
    if (id == "restart") scene.RequestRestart();
    else if (id == "menu") scene.GoToMap();
    else scene.NextLevel();
}

} // namespace velkar
