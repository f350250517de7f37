/*
 * Shows one animal through two child animations cut from the same sheet. SetAnimal looks the id up
 * in kAnimals and prepares both. A mouse-up on stay goes through DispatchEvent to Greet, which
 * swaps in hello and reports the animal to the profile; a frame callback on hello then calls
 * BackToStay, unless the table keeps the last greeting frame. Either child can be removed, so the
 * methods test both pointers before use.
 */
#include "Game/level/decor/AnimalDecor.h"

#include "Engine/core/Log.h"
#include "Engine/core/Random.h"
#include "Engine/core/XmlAttributes.h"
#include "Engine/scene/AnimatedObject.h"
#include "Engine/scene/GraphicsObject.h"
#include "Game/level/common/LevelParts.h"

#include <array>
#include <memory>

namespace velkar {

namespace {

// Both frame ranges are a first frame and a count within one sheet, and they may share frames: the
// penguin idles on 1 to 35 and greets on 35 to 65.
struct SAnimalFrames {
    const char* id;
    int stayFirst, stayCount;
    float staySeconds;
    int helloFirst, helloCount;
    const char* helloType;
    bool backToStay; // false: the last greeting frame stays for the rest of the level
    float scale;
};

// The frame ranges and timings of every animal the art has; r is added to Stay's seconds.
constexpr std::array<SAnimalFrames, 7> kAnimals{{
    {"crab", 31, 9, 0.04f, 1, 30, "forwardOnce", true, 1.0f},
    {"jerboa", 27, 5, 0.06f, 0, 20, "backwardOnce", true, 0.8f},
    {"owl", 1, 20, 0.06f, 1, 29, "forwardOnce", true, 1.0f},
    {"penguin", 1, 35, 0.04f, 35, 31, "forwardOnce", true, 1.0f},
    {"rabbit", 1, 11, 0.04f, 11, 25, "forwardOnce", true, 1.0f},
    {"scorpion", 1, 1, 0.04f, 5, 16, "forwardOnce", false, 1.0f},
    {"snake", 1, 1, 0.04f, 3, 36, "forwardOnce", false, 1.0f},
}};
constexpr float kGreetingSeconds = 0.04f;
// The most a Stay frame lasts longer than the table says, so that neighbours idle out of step.
constexpr float kIdleSpread = 0.01f;

// Returns a pointer into the constant table, which stays valid for the whole run, or null for an
// unknown id.
const SAnimalFrames* FindAnimal(const std::string& id)
{
    for (const SAnimalFrames& frames : kAnimals)
        if (id == frames.id) return &frames;
    return nullptr;
}

} // namespace

CAnimalDecor::CAnimalDecor(std::string objectName) : CBaseObject(std::move(objectName))
{
    auto stayAnimation = std::make_unique<Xal::CAnimatedObject>("Stay");
    auto helloAnimation = std::make_unique<Xal::CAnimatedObject>("Hello");
    stay = stayAnimation.get();
    hello = helloAnimation.get();
    AddChild(std::move(stayAnimation));
    AddChild(std::move(helloAnimation));
}

// The children belong to the base object, so a pointer kept after removal would dangle.
void CAnimalDecor::OnChildRemoved(Xal::CBaseObject* child)
{
    if (child == stay) stay = nullptr;
    if (child == hello) hello = nullptr;
}

void CAnimalDecor::LoadAttributes(const pugi::xml_node& element) { SetAnimal(Xal::Attr::String(element, "animal_type")); }

void CAnimalDecor::SetAnimal(const std::string& id)
{
    animal = id;
    if (!stay || !hello) return;
    const SAnimalFrames* frames = FindAnimal(id);
    known = frames != nullptr;
    if (!frames) {
        Xal::Info("Animal decor %s: no animal \"%s\" (crab, jerboa, owl, penguin, rabbit, scorpion, snake); "
                  "a placeholder stands there",
                  GetId().c_str(), id.c_str());
        if (Xal::CGraphicsObject* view = stay->FrameView()) view->SetTexture("");
        // With known false as well, an unknown animal cannot be greeted and its id never reaches
        // the profile.
        stay->SetClickable(false);
        hello->SetVisible(false);
        return;
    }
    const std::string sheet = "images/misc/animals/" + id + ".png";
    // Drawn once for each setup, so an animal keeps a steady pace of its own: an owl's idle frame
    // lasts between 0.06 and 0.07 seconds.
    const float r = Xal::CRandom().RandF(0.0f, kIdleSpread);
    stay->Init(sheet, frames->stayCount, frames->staySeconds + r, "pingPong", frames->stayFirst);
    hello->Init(sheet, frames->helloCount, kGreetingSeconds, frames->helloType, frames->helloFirst);
    const Xal::Vector scale{frames->scale, frames->scale, 1.0f};
    stay->SetScale(scale);
    hello->SetScale(scale);
    if (frames->backToStay) {
        const bool backward = std::string(frames->helloType) == "backwardOnce";
        // The callback has to sit on the frame that plays last. Backward play ends on the first
        // frame, so the jerboa gets 0; the crab plays forward from 1 over 30 frames and gets 30.
        const int last = backward ? frames->helloFirst : frames->helloFirst + frames->helloCount - 1;
        hello->AddFrameCallback(last, [this] { BackToStay(); });
    }
    stay->PreloadFrames();
    hello->PreloadFrames();
    stay->SetClickable(true);
    stay->SetVisible(true);
    stay->Play();
    hello->SetVisible(false);
}

void CAnimalDecor::DispatchEvent(Xal::Event event, Xal::CBaseObject* sender)
{
    // Every mouse-up on stay ends here, even for an unknown animal, and is not passed on to the
    // base class.
    if (event.type == Xal::Event::MouseUp && sender && sender == stay) {
        if (known && stay->IsVisible()) Greet();
        return;
    }
    if (sender && sender == hello) return; // a greeting is not interrupted
    CBaseObject::DispatchEvent(std::move(event), sender);
}

void CAnimalDecor::Greet()
{
    if (!stay || !hello) return;
    stay->SetVisible(false);
    // Cleared while hiding, so that stay does not return still marked as hovered after the
    // greeting.
    stay->SetHovered(false);
    hello->SetVisible(true);
    hello->Stop();
    hello->Play();
    // Runs on every greeting; dropping repeats is left to the profile.
    LevelParts().profile->AddAnimal(animal);
}

// Called from hello's frame callback, so only animals with backToStay set idle again and can be
// clicked once more.
void CAnimalDecor::BackToStay()
{
    if (!stay || !hello) return;
    hello->SetVisible(false);
    stay->SetVisible(true);
    stay->Stop();
    stay->Play();
}

} // namespace velkar
