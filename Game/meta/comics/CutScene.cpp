/*
 * Runs a film scene from load to finish. LoadCutScene reads the description and builds a hidden
 * container; OnAttached fades it in, and StartVideo follows the fade. Update moves the subtitles
 * along and watches for a film that does not end. The film's end, a confirmed skip, the time limit
 * and an unplayable video all lead to EndCutScene, which fades out and leaves the finishing
 * actions to RunFinish. The flag "ended" is the shared switch: once it is set, mouse input passes
 * through and StartVideo no longer plays the film.
 */
#include "Game/meta/comics/CutScene.h"

#include "Engine/actions/ActionQueue.h"
#include "Engine/actions/AlphaActions.h"
#include "Engine/actions/CallbackActions.h"
#include "Engine/core/Engine.h"
#include "Engine/core/Log.h"
#include "Engine/files/ResourceManager.h"
#include "Engine/scene/ButtonObject.h"
#include "Engine/scene/ContainerObject.h"
#include "Engine/scene/GraphicsObject.h"
#include "Engine/text/LabelObject.h"
#include "Engine/video/VideoClip.h"
#include "Engine/video/VideoObject.h"
#include "Game/menu/ConfirmWindow.h"
#include "Game/meta/comics/CutSceneFile.h"

#include <pugixml.hpp>

#include <algorithm>

namespace velkar {

namespace {

constexpr const char* kSkipButtonPictures = "images/hud/buttons/skip/";
constexpr const char* kBandTexture = "images/effects/mask.png";
constexpr const char* kSideTexture = "images/left_side.png";
constexpr const char* kSkipFont = "minion_bold_20";
constexpr const char* kSubtitleFont = "minion_bold_20_nstroke";
constexpr const char* kConfirmName = "skip";
// The band under the film and the subtitle laid out in it.
constexpr float kBandWidth = 1024.0f, kBandHeight = 70.0f, kBandY = 349.0f;
constexpr float kSubtitleWrap = 1150.0f, kSubtitleScale = 0.7f, kSubtitleSpacing = 1.5f;
constexpr int kSubtitleExtraLine = 5;
// A longer text (a translation) is drawn smaller rather than over the band's edges.
constexpr float kSubtitleFitWidth = 1000.0f, kSubtitleFitHeight = 66.0f;
// A film that has played twice its length (or this long, when it gives none) without
// reporting its end is ended, so that a broken stream never holds the game.
constexpr float kEndlessFilmSeconds = 5.0f;

std::unique_ptr<Xal::CGraphicsObject> Picture(const std::string& name, const std::string& texture)
{
    auto picture = std::make_unique<Xal::CGraphicsObject>(name);
    picture->SetTexture(texture);
    return picture;
}

} // namespace

CCutScene::CCutScene(std::string name) : CBaseObject(std::move(name)) {}

CCutScene::~CCutScene() = default;

// Defined here because the header only forward-declares the container class, and the conversion to
// its base needs the full type.
Xal::CBaseObject* CCutScene::Container() const { return container; }

void CCutScene::LoadCutScene(const std::string& path)
{
    file = path;
    SetDisabled(false);
    SCutSceneFile description;
    if (Xal::HasEngine()) {
        Xal::CXmlDocumentHandle document(path);
        // If the document cannot be read, the description keeps its default values and Build still
        // runs, so the child pointers are set either way.
        if (document.Document() && document.Document()->document_element())
            description = ReadCutSceneFile(document.Document()->document_element(), path);
        else Xal::Info("Cut scene %s is missing or empty", path.c_str());
    }
    subtitles.clear();
    for (const SSubtitleEntry& entry : description.subtitles) {
        SSubtitle subtitle;
        // The text is looked up once, at load; a later change of language does not alter subtitles
        // already queued.
        subtitle.text = Xal::HasEngine() ? Xal::GetEngine().localization.GetText(entry.key) : std::u16string();
        subtitle.start = entry.start;
        subtitle.end = entry.end;
        subtitles.push_back(std::move(subtitle));
    }
    Build(description.video, description.audio);
}

void CCutScene::Build(const std::string& videoPath, const std::string& audio)
{
    // The old children go first, and the member pointers are then set to the new ones. Those
    // pointers own nothing; the tree does.
    RemoveAllChilds();
    auto box = std::make_unique<Xal::CContainerObject>("Container");
    container = box.get();
    container->SetVisible(false);
    AddChild(std::move(box));

    auto film = std::make_unique<Xal::CVideoObject>("CutScene");
    video = film.get();
    container->AddChild(std::move(film));
    music = audio;
    video->SetMusic(audio);
    if (!audio.empty() && Xal::HasEngine() && !Xal::GetEngine().sound.Find(audio))
        Xal::Info("Cut scene %s: no sound named \"%s\"; the film plays silent", file.c_str(), audio.c_str());
    if (!videoPath.empty()) video->Open(videoPath, false, false, false, true);
    // OnAttached reads this flag to choose between fading in and ending at once.
    playable = video->GetClip() != nullptr;
    if (!playable && !videoPath.empty())
        Xal::Info("Cut scene %s: its video %s cannot be played; the scene ends at once", file.c_str(), videoPath.c_str());
    video->SetOnEnd([this] { EndCutScene(); });

    auto button = std::make_unique<Xal::CButtonObject>("skip");
    skipButton = button.get();
    skipButton->LoadStateImagesFromFolder(kSkipButtonPictures);
    skipButton->SetHotSpot(Xal::HS_UL);
    skipButton->SetPositionF(-512.0f, -374.0f, 0.0f);
    auto skipText = std::make_unique<Xal::CLabelObject>("skipLabel");
    skipText->SetHotSpot(Xal::HS_MID);
    skipText->SetAnchor(Xal::HS_MID);
    skipText->SetFont(kSkipFont, Xal::HasEngine() ? Xal::GetEngine().localization.GetText("common_skip") : u"");
    const Xal::Vector buttonSize = skipButton->GetSize();
    skipText->SetFitBox(buttonSize.x * 0.8f, buttonSize.y * 0.8f);
    // SetFont gave the label its text before it had a fit box, so the same text is set again now
    // that the box is known.
    skipText->SetText(skipText->GetText());
    skipButton->AddChild(std::move(skipText));
    container->AddChild(std::move(button));

    auto band = Picture("SubtitleMask", kBandTexture);
    subtitleBand = band.get();
    subtitleBand->SetSizeF(kBandWidth, kBandHeight, 0.0f);
    subtitleBand->SetPositionF(0.0f, kBandY, 0.0f);
    subtitleBand->SetVisible(false);
    auto line = std::make_unique<Xal::CLabelObject>("skipLabel");
    subtitleLabel = line.get();
    subtitleLabel->SetFont(kSubtitleFont, u"");
    subtitleLabel->SetMaxWidth(kSubtitleWrap);
    subtitleLabel->SetScaleF(kSubtitleScale, kSubtitleScale, 1.0f);
    // The extra is added to the line height the label has at this point, so this line has to stay
    // after SetFont.
    subtitleLabel->SetLineHeight(subtitleLabel->GetLineHeight() + kSubtitleExtraLine);
    subtitleLabel->SetLetterSpacing(kSubtitleSpacing);
    subtitleLabel->SetFitBox(kSubtitleFitWidth, kSubtitleFitHeight);
    subtitleBand->AddChild(std::move(line));
    container->AddChild(std::move(band));

    auto left = Picture("LeftSide", kSideTexture);
    left->SetPositionF(-585.0f, 0.0f, 0.0f);
    left->SetScaleF(0.75f, 0.76f, 1.0f);
    container->AddChild(std::move(left));
    auto right = Picture("LeftSide", kSideTexture);
    right->SetPositionF(585.0f, 0.0f, 0.0f);
    // The negative x scale mirrors the texture, so one picture serves as both the left and the
    // right frame.
    right->SetScaleF(-0.75f, 0.76f, 1.0f);
    container->AddChild(std::move(right));
}

void CCutScene::RunQueue(std::vector<std::unique_ptr<Xal::CBaseAction>> actions)
{
    auto queue = std::make_unique<Xal::CActionQueue>("cutscene_queue");
    for (auto& action : actions) {
        queue->AddAction(action.get());
        // Growing this vector moves the unique_ptrs but not the actions they point to, so the raw
        // pointers held by queues stay valid.
        steps.push_back(std::move(action));
    }
    AddChild(std::move(queue));
}

void CCutScene::OnAttached()
{
    if (!container || ended) return;
    // Even without a film the scene goes through EndCutScene, so the caller's finishing action
    // still runs and the game moves on.
    if (!playable) {
        EndCutScene();
        return;
    }
    // The film brings its own music: what plays beneath it waits (EndCutScene resumes it).
    if (Xal::HasEngine()) Xal::GetEngine().sound.PauseAll();
    std::vector<std::unique_ptr<Xal::CBaseAction>> show;
    show.push_back(std::make_unique<Xal::CShowAction>(container, kFadeSeconds, kFadeSeconds));
    // The film starts from the queue, after the fade, and not directly from here.
    show.push_back(std::make_unique<Xal::CCallbackAction>(this, &CCutScene::StartVideo));
    RunQueue(std::move(show));
}

void CCutScene::StartVideo()
{
    // The scene can be ended while it is still fading in; the callback already queued must not
    // start the film then.
    if (!ended && video) video->Play();
}

int CCutScene::Update()
{
    const int result = CBaseObject::Update();
    if (result > 1) return result;
    if (!video || !video->GetClip() || ended) return result;
    Xal::CVideoClip& clip = *video->GetClip();
    if (!clip.isPaused() && Xal::HasEngine()) {
        // Only unpaused time counts, so waiting at the skip question does not use up the limit.
        playedSeconds += float(Xal::GetEngine().frameDelta);
        // A 30-second film is ended after more than 60 seconds; a 2-second film gets 5 seconds,
        // because twice its length is only 4.
        const float limit = std::max(2.0f * video->GetDuration(), kEndlessFilmSeconds);
        if (playedSeconds > limit) {
            Xal::Info("Cut scene %s: its video has played %g s without ending; the scene ends", file.c_str(),
                      double(playedSeconds));
            EndCutScene();
            return result;
        }
    }
    FollowSubtitles();
    return result;
}

// Looks only at the front entry and takes at most one step per update, so the entries must be in
// time order. With entries at 2 to 4.5 and 4.5 to 6 seconds, the update at 4.5 removes the first
// and hides the band, and the next update shows the second. The clip must exist; Update has tested
// that before calling.
void CCutScene::FollowSubtitles()
{
    if (subtitles.empty() || !subtitleBand || !subtitleLabel) return;
    const float t = video->GetClip()->getTimePosition();
    SSubtitle& front = subtitles.front();
    if (front.shown) {
        if (t >= front.end) {
            subtitles.pop_front();
            subtitleBand->SetVisible(false);
        }
    } else if (t >= front.start) {
        subtitleBand->SetVisible(true);
        subtitleLabel->SetText(front.text);
        front.shown = true;
    }
}

std::u16string CCutScene::ShownSubtitle() const
{
    // The band's visibility decides, because the label keeps its last text after the band is
    // hidden.
    if (!subtitleBand || !subtitleBand->IsVisible() || !subtitleLabel) return {};
    return subtitleLabel->GetText();
}

// The base class has already offered the event to the children when this runs. While the film is
// on, the result becomes Handled, so nothing below reacts to the mouse. After the end it becomes
// NotHandled, since the hidden scene stays in the tree and would otherwise go on blocking. Results
// above 1 are passed on unchanged.
int CCutScene::Blocking(int result) const
{
    if (result > 1) return result;
    return ended ? Xal::InputResult::NotHandled : Xal::InputResult::Handled;
}

int CCutScene::OnMouseMove() { return Blocking(CBaseObject::OnMouseMove()); }

int CCutScene::OnMouseDown(int button) { return Blocking(CBaseObject::OnMouseDown(button)); }

int CCutScene::OnMouseUp(int button) { return Blocking(CBaseObject::OnMouseUp(button)); }

int CCutScene::OnKeyDown(int key)
{
    const int result = CBaseObject::OnKeyDown(key);
    // Unlike the mouse events, keys other than Escape keep the base class's result and are not
    // blocked.
    if (result > 1 || ended || key != kEscape) return result;
    // A disabled button means the question has already been asked; Escape is then still taken but
    // opens no second window.
    if (skipButton && !skipButton->IsDisabled()) AskSkip();
    return Xal::InputResult::Handled;
}

void CCutScene::DispatchEvent(Xal::Event event, Xal::CBaseObject* sender)
{
    if (!sender || ended) return;
    // The button and the confirm window both carry the name "skip". The button is therefore
    // matched by pointer and returns first; otherwise its events would go on to the window's
    // branch below.
    if (sender == skipButton) {
        if (event.type == Xal::Event::MouseUp && !skipButton->IsDisabled()) AskSkip();
        return;
    }
    if (sender->GetId() != kConfirmName) return;
    if (event.type == Xal::Event::WindowConfirmed) {
        // Stopped before EndCutScene, which calls ResumeAll at once, while the stop in RunFinish
        // comes only after the fade.
        StopMusic();
        EndCutScene();
    } else if (event.type == Xal::Event::Named && event.name == "no_confirm") {
        // A refusal undoes what AskSkip did: the film plays, its music resumes and the button
        // works again.
        if (video && video->GetClip()) video->GetClip()->play();
        if (!music.empty() && Xal::HasEngine()) Xal::GetEngine().sound.Resume(music);
        if (skipButton) skipButton->SetDisabled(false);
    }
}

// The answer comes back later through DispatchEvent, which knows the window by kConfirmName. Until
// then the disabled button marks the question as open.
void CCutScene::AskSkip()
{
    if (ended) return;
    if (auto* window = game::OpenWindow<game::CConfirmWindow>(this, kConfirmName))
        window->SetTexts(game::CConfirmWindow::Question, game::Text("common_skip_video"), game::Text("common_skip_video_text"));
    if (video && video->GetClip()) video->GetClip()->pause();
    if (!music.empty() && Xal::HasEngine()) Xal::GetEngine().sound.Pause(music);
    if (skipButton) skipButton->SetDisabled(true);
}

void CCutScene::EndCutScene()
{
    if (ended) return;
    // Several ways lead here, and the first one wins: setting the flag before anything else keeps
    // a late end report or a second request from queueing another fade and finish.
    ended = true;
    SetDisabled(true);
    std::vector<std::unique_ptr<Xal::CBaseAction>> end;
    end.push_back(std::make_unique<Xal::CHideAction>(container, kFadeSeconds, kFadeSeconds));
    end.push_back(std::make_unique<Xal::CCallbackAction>(this, &CCutScene::RunFinish));
    RunQueue(std::move(end));
    // Paused sounds return as the fade begins, not when it is over.
    if (Xal::HasEngine()) Xal::GetEngine().sound.ResumeAll();
}

void CCutScene::StopMusic()
{
    if (!music.empty() && Xal::HasEngine()) Xal::GetEngine().sound.Stop(music);
}

void CCutScene::RunFinish()
{
    if (finished) return;
    finished = true;
    StopMusic();
    if (container) container->SetVisible(false);
    // Both functions are moved into locals before either runs, so finish may change or replace the
    // members without affecting the callback. A moved-from std::function has an unspecified
    // content, hence the explicit nullptr.
    const std::function<void()> finish = std::move(finishAction);
    const std::function<void()> callback = std::move(scriptCallback);
    finishAction = nullptr;
    scriptCallback = nullptr;
    if (finish) finish();
    if (callback) callback();
}

} // namespace velkar
