/*
 * Runs a chain of actions from the overlay's fade through the film to the map. OnShow builds the
 * chain anew: steps owns the actions, and the queue gets plain pointers to them. Without a film
 * that plays, the chain goes from the overlay straight to the map. Clicks and Esc end in SkipStep,
 * which drops the front step if it is a fade or the film, so the callbacks in between still run.
 */
#include "Game/meta/comics/SceneComics.h"

#include "Engine/actions/ActionQueue.h"
#include "Engine/actions/AlphaActions.h"
#include "Engine/actions/CallbackActions.h"
#include "Engine/actions/ServiceActions.h"
#include "Engine/core/Engine.h"
#include "Engine/core/Log.h"
#include "Engine/video/VideoClip.h"
#include "Engine/video/VideoObject.h"
#include "Game/menu/SceneFlow.h"

namespace velkar {

namespace {

constexpr int kEscape = 0x1B;

} // namespace

CSceneComics::CSceneComics(std::string name) : CBaseScene(std::move(name)) {}

CSceneComics::~CSceneComics() = default;

void CSceneComics::OnShow()
{
    RemoveAllChilds();
    queue = nullptr;
    film = nullptr;
    LoadFromFile(kScreen);
    Xal::CBaseObject* overlay = GetChild("overlay", true);
    film = dynamic_cast<Xal::CVideoObject*>(GetChild("comics_1", true));
    if (!film || !film->GetClip()) Xal::Info("Comics screen %s has no film \"comics_1\" that plays", kScreen);
    if (overlay) {
        overlay->SetColor(Xal::Color(255, 255, 255, 255), true);
        overlay->SetVisible(true);
    }
    auto made = std::make_unique<Xal::CActionQueue>("comics_queue");
    queue = made.get();
    // The old actions are freed only now, after RemoveAllChilds has taken away the old queue that
    // pointed to them.
    steps.clear();
    const auto add = [this](std::unique_ptr<Xal::CBaseAction> action) {
        queue->AddAction(action.get());
        steps.push_back(std::move(action));
    };
    if (overlay) add(std::make_unique<Xal::CHideAction>(overlay, kFadeSeconds, kFadeSeconds));
    add(std::make_unique<Xal::CCallbackAction>(this, &CSceneComics::HideOverlay));
    if (film && film->GetClip()) {
        add(std::make_unique<Xal::CPlayVideoAction>(film, true));
        add(std::make_unique<Xal::CHideAction>(film, kFadeSeconds, kFadeSeconds));
    }
    add(std::make_unique<Xal::CCallbackAction>(this, &CSceneComics::OpenMap));
    // Moving the unique_ptr hands over ownership but leaves the object where it is, so queue still
    // points at it.
    AddChild(std::move(made));
}

void CSceneComics::OnChildRemoved(Xal::CBaseObject* child)
{
    // Only the addresses are compared, and a match is forgotten so that SkipStep and OpenMap find
    // null instead of a removed object.
    if (child == queue) queue = nullptr;
    if (child == film) film = nullptr;
}

void CSceneComics::HideOverlay()
{
    if (Xal::CBaseObject* overlay = GetChild("overlay", true)) overlay->SetVisible(false);
}

void CSceneComics::OpenMap()
{
    if (film && !film->GetMusic().empty() && Xal::HasEngine()) Xal::GetEngine().sound.Stop(film->GetMusic());
    game::SwitchScene(kName, game::kSceneMap);
    game::PlaySound("title");
}

void CSceneComics::SkipStep()
{
    if (!queue || queue->IsEmpty()) return;
    Xal::CBaseAction* front = queue->Front();
    // Only the fades and the film are jumped over; the steps that open the map always run.
    const bool playing = dynamic_cast<Xal::CPlayVideoAction*>(front) != nullptr;
    // With a callback at the front the click is taken but skips nothing.
    if (!playing && !dynamic_cast<Xal::CHideAction*>(front)) return;
    if (playing && film && film->GetClip()) {
        // The picture stays where it is for the fade; the film's sound ends now.
        film->GetClip()->pause();
        if (!film->GetMusic().empty() && Xal::HasEngine()) Xal::GetEngine().sound.Stop(film->GetMusic());
    }
    queue->Skip();
}

int CSceneComics::OnMouseUp(int button)
{
    const int result = CBaseScene::OnMouseUp(button);
    // A result above 1 is passed on and skips nothing; at 1 or below the click counts as a skip.
    if (result > 1) return result;
    SkipStep();
    return Xal::InputResult::Handled;
}

int CSceneComics::OnKeyDown(int key)
{
    const int result = CBaseScene::OnKeyDown(key);
    if (result > 1 || key != kEscape) return result;
    SkipStep();
    return Xal::InputResult::Handled;
}

} // namespace velkar
