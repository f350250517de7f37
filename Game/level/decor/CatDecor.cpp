/*
 * Moves a clickable cat through four child videos in the cycle stay, jump, look, jumpBack and stay
 * again. Clicks handled in DispatchEvent start the two jumps, and the end callbacks set in the
 * constructor bring in the video that follows each jump. Swap makes every change, hiding one video
 * as it starts the next.
 */
#include "Game/level/decor/CatDecor.h"

#include "Engine/core/Engine.h"
#include "Engine/video/VideoObject.h"
#include "Game/level/common/LevelTrophies.h"

#include <memory>

namespace velkar {

namespace {

// The start flag sets both playback and visibility, so only Stay is seen at first. The cat owns
// the video; the returned pointer is borrowed.
Xal::CVideoObject* AddVideo(Xal::CBaseObject& cat, const char* id, const char* file, bool start, bool loop)
{
    auto video = std::make_unique<Xal::CVideoObject>(id);
    Xal::CVideoObject* made = video.get();
    cat.AddChild(std::move(video));
    made->Open(std::string("video/cat/") + file, start, loop, false, false);
    made->SetClickable(true);
    made->SetVisible(start);
    return made;
}

} // namespace

CCatDecor::CCatDecor(std::string objectName) : CBaseObject(std::move(objectName))
{
    stay = AddVideo(*this, "Stay", "cat_stay.ogg", true, true);
    jump = AddVideo(*this, "Jump", "cat_jump.ogg", false, false);
    look = AddVideo(*this, "Look", "cat_look.ogg", false, true);
    jumpBack = AddVideo(*this, "JumpBack", "cat_jump_back.ogg", false, false);
    // Only the two jumps play once and so reach an end; Stay and Look loop until a click. The
    // callbacks read the members when they run, so a removed video is null by then and Swap skips
    // it.
    jump->SetOnEnd([this] { Swap(jump, look); });
    jumpBack->SetOnEnd([this] { Swap(jumpBack, stay); });
}

void CCatDecor::OnChildRemoved(Xal::CBaseObject* child)
{
    // Goes through the addresses of the members, so that the member itself is cleared and not a
    // copy of it.
    for (Xal::CVideoObject** part : {&stay, &jump, &look, &jumpBack})
        if (*part == child) *part = nullptr;
}

Xal::CVideoObject* CCatDecor::Part(const std::string& id) const
{
    for (Xal::CVideoObject* part : {stay, jump, look, jumpBack})
        if (part && part->GetId() == id) return part;
    return nullptr;
}

void CCatDecor::Swap(Xal::CVideoObject* from, Xal::CVideoObject* next)
{
    if (from) {
        from->SetVisible(false);
        from->SetHovered(false);
    }
    if (next) {
        next->SetVisible(true);
        next->RestartAndPlay();
    }
}

void CCatDecor::PlaySound(const char* name)
{
    // The sound is looked up first, so a missing one is passed over and the cat still moves.
    if (Xal::HasEngine() && Xal::GetEngine().sound.Find(name)) Xal::GetEngine().sound.Play(name);
}

void CCatDecor::DispatchEvent(Xal::Event event, Xal::CBaseObject* sender)
{
    const bool ours = sender && (sender == stay || sender == jump || sender == look || sender == jumpBack);
    if (!ours || event.type != Xal::Event::MouseUp) {
        CBaseObject::DispatchEvent(std::move(event), sender);
        return;
    }
    CountCatClicked();
    if (sender == stay) {
        Swap(stay, jump);
        PlaySound("game_cat_jump_out");
    } else {
        // A click during the jump out sends the cat back too; the jump is hidden with Look,
        // or its end would show Look beside the cat that jumps back.
        Swap(jump, nullptr);
        // A click during JumpBack also comes here and plays that video again from its start.
        Swap(look, jumpBack);
        PlaySound("game_cat_jump_on");
    }
}

} // namespace velkar
