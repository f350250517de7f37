/*
 * Plays a queued conversation: AddPhrase fills the queue, RunDialog starts it at once or after a
 * delay, and NextPhrase takes one phrase at a time until Finished closes the dialog. Each phrase
 * is an action sequence whose last callback is NextPhrase, so the chain drives itself, while a
 * click cuts the sequence short and calls NextPhrase directly. The busy flag tells a balloon that
 * can still be hurried from one that is already leaving. Update fades the dimming behind the
 * picture towards dimTarget, and Draw paints it.
 */
#include "Game/meta/dialogs/GameDialog.h"

#include "Engine/actions/AlphaActions.h"
#include "Engine/actions/CallbackActions.h"
#include "Engine/actions/MoveActions.h"
#include "Engine/actions/ServiceActions.h"
#include "Engine/core/Engine.h"
#include "Engine/core/Log.h"
#include "Engine/core/Utf.h"
#include "Engine/render/Mesh.h"
#include "Engine/scene/GraphicsObject.h"
#include "Engine/scene/HotSpot.h"
#include "Engine/text/LabelObject.h"
#include "Game/level/common/Sequence.h"

#include <algorithm>
#include <cmath>

namespace velkar {

namespace {

constexpr const char* kBorder = "images/dialogs/border.png";
constexpr const char* kBigBorder = "images/dialogs/border_big.png";
constexpr const char* kBalloon = "images/dialogs/textfield.png";
constexpr const char* kTail = "images/dialogs/tail.png";
// The tail sits on the balloon's upper edge, towards the speaker's side.
constexpr float kTailInset = 40.0f;
constexpr float kTailTop = -2.0f;
constexpr const char* kFont = "minion_bold_20_nstroke";
constexpr const char* kSound = "wave2_show_window";
constexpr float kBalloonRise = 150.0f;
constexpr float kScreenHalfWidth = 683.0f;
constexpr float kScreenHalfHeight = 384.0f;
constexpr float kShortestRead = 0.5f;

// Takes the raw pointer before the move empties child. The parent owns the object from then on,
// and the pointer returned only borrows it.
template <typename T>
T* Attach(Xal::CBaseObject& parent, std::unique_ptr<T> child)
{
    T* made = child.get();
    parent.AddChild(std::move(child));
    return made;
}

void PlaySound()
{
    if (Xal::HasEngine()) Xal::GetEngine().sound.Play(kSound);
}

bool PictureExists(const std::string& path)
{
    // With no engine there is nothing to look in, so the picture counts as present and the
    // speakers are still set up.
    if (!Xal::HasEngine()) return true;
    Xal::CEngine& engine = Xal::GetEngine();
    const std::string resolved = engine.editions.Resolve(path);
    return engine.atlases.Find(resolved) || engine.files->FileExists(resolved);
}

} // namespace

float SafeReadingTime(float seconds, const std::string& key)
{
    // NaN fails every comparison and would slip past both range checks, so it is tested by name.
    // Examples: -1 gives 0.5, 4 stays 4, and 90 gives 60.
    if (std::isnan(seconds) || seconds <= 0.0f) {
        Xal::Info("Dialog: phrase \"%s\" has no reading time (%g); it is shown for %g s", key.c_str(), double(seconds),
                  double(kShortestRead));
        return kShortestRead;
    }
    if (seconds > CGameDialog::kMaxReadSeconds) {
        Xal::Info("Dialog: phrase \"%s\" asks for %g s of reading; cut to %g s", key.c_str(), double(seconds),
                  double(CGameDialog::kMaxReadSeconds));
        return CGameDialog::kMaxReadSeconds;
    }
    return seconds;
}

CGameDialog::CGameDialog() : CBaseObject("GameDialog")
{
    SetVisible(false);
    // The balloon comes after the picture so that it is drawn over it.
    background = Attach(*this, std::make_unique<Xal::CGraphicsObject>("Background"));
    // The border and both speakers are children of this picture, so they share its scale and
    // follow it in SetImagePos. The balloon hangs on the dialog itself and does neither.
    background->SetScaleF(0.75f, 0.75f, 1.0f);
    border = Attach(*background, std::make_unique<Xal::CGraphicsObject>("Border"));
    border->SetTexture(kBorder);
    leftPerson = Attach(*background, std::make_unique<Xal::CGraphicsObject>("LeftDialogPerson"));
    leftPerson->SetHotSpot(Xal::HS_UL);
    leftPerson->SetAnchor(Xal::HS_UL);
    leftPerson->SetVisible(false);
    rightPerson = Attach(*background, std::make_unique<Xal::CGraphicsObject>("RightDialogPerson"));
    rightPerson->SetHotSpot(Xal::HS_UR);
    rightPerson->SetAnchor(Xal::HS_UR);
    rightPerson->SetVisible(false);
    balloon = Attach(*this, std::make_unique<Xal::CGraphicsObject>("Balloon"));
    balloon->SetTexture(kBalloon);
    balloon->SetVisible(false);
    tail = Attach(*balloon, std::make_unique<Xal::CGraphicsObject>("Tail"));
    tail->SetTexture(kTail);
    tail->SetHotSpot(Xal::HS_UL);
    label = Attach(*balloon, std::make_unique<Xal::CLabelObject>("Label"));
    if (Xal::HasEngine()) label->SetFont(kFont, u"");
    label->SetMaxWidth(590.0f);
    label->SetHotSpot(Xal::HS_ML);
    label->SetAnchor(Xal::HS_UL);
    label->SetScaleF(0.6f, 0.6f, 1.0f);
    label->SetColor(Xal::Color(255, 88, 68, 39));
    label->SetPositionF(60.0f, 144.5f, 0.0f);
}

CGameDialog::~CGameDialog()
{
    // The delay waits on the level scene and calls back into this object.
    if (Xal::CActionQueue* delay = delayQueue.Get()) delay->Destroy();
}

const std::u16string& CGameDialog::BalloonText() const { return label->GetText(); }

void CGameDialog::AddPhrase(const std::string& key, bool left, float duration)
{
    // The text is looked up when the phrase is added, not when it is shown. Without an engine the
    // key itself serves as the text.
    const std::u16string text = Xal::HasEngine() ? Xal::GetEngine().localization.GetText(key) : Xal::Utf8ToUtf16(key);
    phrases.push_back({text, SafeReadingTime(duration, key), left});
}

// Drops the waiting phrases but leaves a balloon already on screen to finish. Its sequence then
// calls NextPhrase, which finds the queue empty and closes the dialog.
void CGameDialog::ClearDialog()
{
    phrases.clear();
    leftPerson->SetVisible(false);
    rightPerson->SetVisible(false);
    background->SetPositionF(0.0f, 0.0f, 0.0f);
}

void CGameDialog::RunDialog(float delay)
{
    // Also true while a delay is pending, so a second call cannot start a second delay. AddPhrase
    // has already queued the new phrases, so nothing more is needed here.
    if (IsRunning()) {
        Xal::Info("Dialog: RunDialog while the dialog already runs; its phrases join the running one");
        return;
    }
    if (std::isnan(delay) || delay < 0.0f) {
        Xal::Info("Dialog: RunDialog with a delay of %g s; the dialog starts at once", double(delay));
        delay = 0.0f;
    }
    if (phrases.empty()) Xal::Info("Dialog: RunDialog with no phrases; the dialog closes at once");
    Xal::CBaseObject* host = GetParent();
    // The delay needs a parent to run on; without one the dialog opens at once.
    if (delay == 0.0f || !host) {
        ShowDialog();
        return;
    }
    auto* later = new CSequence("DialogDelay");
    later->Then<Xal::CSleepAction>(delay).Then<Xal::CCallbackAction>(this, &CGameDialog::ShowDialog);
    // The delay cannot hang on this dialog: Update skips the children while the dialog is hidden,
    // so the wait would never end.
    host->AddChild(later);
    delayQueue = later;
    // Keeps IsRunning true during the wait, when the dialog is not yet visible.
    pending = true;
}

void CGameDialog::ShowDialog()
{
    pending = false;
    delayQueue = nullptr;
    if (!leftPerson->IsVisible() && !rightPerson->IsVisible() && !phrases.empty())
        Xal::Info("Dialog: no speaker was set (SetLeftPerson, SetRightPerson); the balloons speak alone");
    SetVisible(true);
    // Visibility and dimming are set before NextPhrase, because with an empty queue it calls
    // Finished, which must have the last word and undo both.
    dimTarget = kDimTarget;
    NextPhrase();
    PlaySound();
}

void CGameDialog::NextPhrase()
{
    if (phrases.empty()) {
        Finished();
        return;
    }
    busy = true;
    // A copy, since pop_front destroys the element a reference would point to.
    const Phrase phrase = phrases.front();
    phrases.pop_front();
    // Full transparency and a fixed position are set afresh each time, because a hurried or
    // interrupted phrase need not leave the balloon where the next one starts.
    balloon->SetColor(Xal::Color(0, 255, 255, 255));
    balloon->SetPositionF(phrase.left ? -150.0f : 150.0f, 100.0f, 0.0f);
    balloon->SetVisible(true);
    // Mirrored on the right, so that it points up at the right speaker.
    tail->SetAnchor(phrase.left ? Xal::HS_UL : Xal::HS_UR);
    tail->SetPositionF(phrase.left ? kTailInset : -kTailInset, kTailTop, 0.0f);
    tail->SetScaleF(phrase.left ? 1.0f : -1.0f, 1.0f, 1.0f);
    label->SetText(phrase.text);
    // Only one sequence may move the balloon, so an earlier one goes before the new one is made.
    if (Xal::CActionQueue* old = phraseQueue.Get()) old->Destroy();
    auto* queue = new CSequence("PhraseQueue");
    // The two moves cancel out: y goes from 100 to 250 and back to 100. ReadingDone sits between
    // the reading time and the way out, so busy drops just as the balloon starts to leave, and
    // NextPhrase comes last because it replaces this sequence.
    queue->Then<Xal::CShowAction>(balloon, kSlideSeconds, 0.0f)
        .Then<Xal::CMoveByAction>(balloon, kSlideSeconds, Xal::Vector(0.0f, kBalloonRise, 0.0f), kSlideSeconds)
        .Then<Xal::CSleepAction>(phrase.duration)
        .Then<Xal::CCallbackAction>(this, &CGameDialog::ReadingDone)
        .Then<Xal::CMoveByAction>(balloon, kSlideSeconds, Xal::Vector(0.0f, -kBalloonRise, 0.0f), 0.0f)
        .Then<Xal::CHideAction>(balloon, kSlideSeconds, kSlideSeconds)
        .Then<Xal::CCallbackAction>(this, &CGameDialog::NextPhrase);
    AddChild(queue);
    phraseQueue = queue;
    PlaySound();
}

void CGameDialog::Finished()
{
    busy = false;
    balloon->SetVisible(false);
    SetVisible(false);
    dimTarget = 0.0f;
    // Called last, when the dialog is hidden and IsRunning is false, so the callback can start
    // another conversation without being turned away by RunDialog.
    if (onFinished) onFinished();
}

void CGameDialog::SetBackground(const std::string& texture)
{
    // A missing background is only reported and the texture is set all the same, unlike a missing
    // speaker, who is hidden.
    if (!PictureExists(texture)) Xal::Info("Dialog: background picture %s is missing", texture.c_str());
    background->SetTexture(texture);
}

void CGameDialog::SetPerson(Xal::CGraphicsObject* person, const std::string& texture, Xal::Vector position,
                            const char* side)
{
    if (!PictureExists(texture)) {
        Xal::Info("Dialog: the %s speaker's picture %s is missing; that speaker is left out", side, texture.c_str());
        // Hides the speaker even if an earlier picture was showing, so that the old face does not
        // speak the new lines.
        person->SetVisible(false);
        return;
    }
    person->SetTexture(texture);
    person->SetPositionF(position.x, position.y - 5.0f, position.z);
    person->SetVisible(true);
}

void CGameDialog::SetLeftPerson(const std::string& texture, Xal::Vector position)
{
    SetPerson(leftPerson, texture, position, "left");
}

void CGameDialog::SetRightPerson(const std::string& texture, Xal::Vector position)
{
    SetPerson(rightPerson, texture, position, "right");
}

void CGameDialog::SetImagePos(float x, float y)
{
    background->SetPositionF(x, y, 0.0f);
    border->SetTexture(kBigBorder);
}

// A visible dialog swallows mouse events wherever they fall, and a hidden one lets them through.
int CGameDialog::OnMouseMove() { return IsVisible() ? Xal::InputResult::Handled : Xal::InputResult::Ignored; }

int CGameDialog::OnMouseDown(int) { return IsVisible() ? Xal::InputResult::Handled : Xal::InputResult::Ignored; }

int CGameDialog::OnMouseUp(int)
{
    if (!IsVisible()) return Xal::InputResult::Ignored;
    if (!busy) return Xal::InputResult::Handled; // the balloon is already leaving
    // Hurry: every action of the phrase jumps to its end; callbacks not yet reached are dropped.
    while (Xal::CActionQueue* queue = phraseQueue.Get()) {
        if (queue->IsDestroyed()) break;
        // One call need not finish the sequence, so the loop repeats until the reference is empty
        // or the queue is marked destroyed.
        queue->Skip();
    }
    phraseQueue = nullptr;
    // Skipping drops the sequence's own NextPhrase callback, so the chain has to be carried on by
    // hand. busy needs no reset, as NextPhrase sets it again or Finished clears it.
    NextPhrase();
    return Xal::InputResult::Handled;
}

int CGameDialog::Update()
{
    // 170 over 0.5 s is 340 a second, so a frame of 0.1 s moves dim by 34. The min and max below
    // stop it exactly on the target.
    const float step = kDimTarget / kDimSeconds * Xal::FrameTime();
    dim = dim < dimTarget ? std::min(dimTarget, dim + step) : std::max(dimTarget, dim - step);
    // The fade above runs even while hidden, so dim sinks back to 0 after closing. The children
    // wait, and with them the phrase sequence.
    if (!IsVisible()) return Xal::InputResult::Ignored;
    CBaseObject::Update();
    return Xal::InputResult::Handled;
}

int CGameDialog::Draw()
{
    if (!IsVisible()) return 1;
    if (Xal::HasEngine() && dim > 0.0f) {
        Xal::CRender& render = Xal::GetEngine().render;
        Xal::SMesh mesh;
        // Black with dim as its alpha byte: 170 gives 0xAA000000. It is drawn before the children,
        // so the picture and balloon lie on top of it.
        Xal::SetRectangle(mesh, -kScreenHalfWidth, -kScreenHalfHeight, kScreenHalfWidth, kScreenHalfHeight,
                          render.FlipY(), uint32_t(std::clamp(dim, 0.0f, 255.0f)) << 24);
        render.SetBlendMode(Xal::CRender::kBlendNormal);
        render.DrawMesh(nullptr, mesh);
    }
    return CBaseObject::Draw();
}

} // namespace velkar
