// The level scene's start sequence and its clocks.
#include "Engine/actions/AlphaActions.h"
#include "Engine/actions/CallbackActions.h"
#include "Engine/actions/MoveActions.h"
#include "Engine/actions/ServiceActions.h"
#include "Engine/core/Engine.h"
#include "Engine/core/Utf.h"
#include "Engine/scene/SliderObject.h"
#include "Engine/scene/WindowObject.h"
#include "Engine/text/LabelObject.h"
#include "Game/level/common/LevelParts.h"
#include "Game/level/common/TutorialHints.h"
#include "Game/level/orders/LevelServices.h"
#include "Game/level/scene/SceneVelkar.h"
#include "Game/level/common/Sequence.h"

#include <cstdio>

namespace velkar {

namespace {

// Seconds of play after which "trophy_38" advances once per level.
constexpr float kFirstSecondsTrophy = 15.0f;
// Puts the first-seconds timer out of reach once it has counted.
constexpr float kTimerDone = 1000.0f;
constexpr float kMinute = 60.0f;
constexpr float kLabelPause = 0.005f;
constexpr float kLabelStep = 0.1f;
constexpr float kWinWindowDelay = 0.5f;

// Queues actions on each child of "start_label", one sequence per child.
template <typename Build>
void ForEachStartLabelPart(Xal::CBaseObject& scene, Build build)
{
    Xal::CBaseObject* label = scene.GetChild("start_label", true);
    if (!label) return;
    for (size_t i = 0; i < label->ChildCount(); ++i) {
        auto* sequence = new CSequence("StartLabel");
        build(*sequence, label->ChildAt(i));
        scene.AddChild(sequence);
    }
}

} // namespace

void CSceneVelkar::ShowStartLabel()
{
    ForEachStartLabelPart(*this, [](CSequence& sequence, Xal::CBaseObject* part) {
        sequence.Then<Xal::CSleepAction>(kLabelPause).Then<Xal::CShowAction>(part, kLabelStep, kLabelStep);
    });
    waitingForStart = true;
}

void CSceneVelkar::StartLevel()
{
    if (!waitingForStart) return;
    waitingForStart = false;
    if (Xal::CBaseObject* catcher = GetChild("click_catcher", true)) catcher->SetVisible(false);
    SetPaused(false);
    ForEachStartLabelPart(*this, [](CSequence& sequence, Xal::CBaseObject* part) {
        sequence.Then<Xal::CSleepAction>(kLabelPause)
            .Then<Xal::CMoveByAction>(part, kLabelStep, Xal::Vector(0.0f, -30.0f, 0.0f), kLabelStep)
            .Then<Xal::CHideAction>(part, kLabelStep, kLabelStep);
    });
    LevelPlayTime() = 0.0f;
    if (bonusManager) bonusManager->SetDisabled(false);
    if (tutorial) tutorial->SetDisabled(false);
    if (gameUpdater) gameUpdater->SetVisible(true);
}

int CSceneVelkar::Update()
{
    const int result = CBaseScene::Update();
    if (IsDestroyed()) return result;
    if (paused) return result;
    // A goal met while the level loads waits for the player's start.
    if (endWalkPending) SendWorkersToTheEnd();
    // A modal window over the level (pause, new trophy) holds everything below it: the
    // workers, and so the clocks and the orders too.
    if (IsHeldByWindow()) return result;
    if (pausable) {
        pausable->SetVisible(true);
        pausable->Update();
        pausable->SetVisible(false);
    }
    AdvanceClocks(Xal::FrameTime());
    ShowClock();
    if (services) services->Update();
    if (winPending) {
        winPending = false;
        auto* later = new CSequence("WinWindowDelay");
        later->Then<Xal::CSleepAction>(kWinWindowDelay).Then<Xal::CCallbackAction>(this, &CSceneVelkar::ShowWinWindow);
        AddChild(later);
    }
    return result;
}

bool CSceneVelkar::IsHeldByWindow() const
{
    if (const ITutorialHints* hints = TutorialHints(); hints && hints->HoldsLevel()) return true;
    for (size_t i = 0; i < ChildCount(); ++i) {
        const auto* window = dynamic_cast<const Xal::CWindowObject*>(ChildAt(i));
        if (window && window->IsModal() && window->IsVisible() && !window->IsDestroyed()) return true;
    }
    return false;
}

void CSceneVelkar::AdvanceClocks(float dt)
{
    ILevelProfile& profile = *LevelParts().profile;
    const bool clockRuns = !IsTimeStopped() && !levelFinished;
    if (!clicksBlocked) {
        if (clockRuns) LevelPlayTime() += dt;
        if (startTimer < kFirstSecondsTrophy) {
            startTimer += dt;
            if (startTimer >= kFirstSecondsTrophy) {
                startTimer = kTimerDone;
                profile.ProgressTrophy("trophy_38", 1);
            }
        }
        minuteTimer += dt;
        if (minuteTimer >= kMinute) {
            minuteTimer = 0.0f;
            // Only the builds of the current minute count towards it.
            if (!profile.HasTrophy("trophy_40")) profile.ResetTrophyProgress("trophy_40");
        }
    }
    if (elapsedTime < levelTime && timeSlider && timeSlider->IsVisible()) {
        if (clockRuns) elapsedTime = std::min(elapsedTime + dt, levelTime);
        // 1.0 falls to 0.4 until the last minute, then to 0 within it.
        const float fill = levelTime - 60.0f > elapsedTime
                               ? 1.0f - 0.6f * elapsedTime / (levelTime - 60.0f)
                               : 0.2f - 0.2f * (elapsedTime - (levelTime - 30.0f)) / 30.0f;
        timeSlider->SetValue(fill);
    }
}

void CSceneVelkar::ShowClock()
{
    auto* label = dynamic_cast<Xal::CLabelObject*>(GetChild("level_time_label", true));
    if (!label) return;
    const int seconds = int(LevelPlayTime());
    char text[32];
    std::snprintf(text, sizeof text, "%02d:%02d", seconds / 60, seconds % 60);
    label->SetText(Xal::Utf8ToUtf16(text));
}

} // namespace velkar
