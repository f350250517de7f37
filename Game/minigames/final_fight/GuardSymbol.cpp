/*
 * Shows a guard's mark and its highlight by running fade sequences on two pictures. Each picture
 * has one slot for its running sequence, bodyFade or lightFade, and Replace keeps at most one in
 * it, so that two fades do not pull at the same alpha. A sequence that ends by itself clears its
 * slot in its last step.
 */
#include "Game/minigames/final_fight/GuardSymbol.h"

#include "Engine/actions/AlphaActions.h"
#include "Engine/scene/ButtonObject.h"
#include "Engine/scene/GraphicsObject.h"
#include "Game/level/common/Sequence.h"
#include "Game/minigames/frame/CallAction.h"
#include "Game/minigames/frame/Picture.h"

namespace final_fight {

namespace {

// "a.png" gives "a_light.png"; a path without that ending comes back unchanged, and the highlight
// then uses the body's own picture.
std::string LightPath(const std::string& image)
{
    const std::string ending = ".png";
    if (image.size() < ending.size() || image.compare(image.size() - ending.size(), ending.size(), ending) != 0)
        return image;
    return image.substr(0, image.size() - ending.size()) + "_light.png";
}

} // namespace

CGuardSymbol::CGuardSymbol(const std::string& image) : CBaseObject("symbol")
{
    body = velkar::AddPicture(*this, "body", image);
    body->SetVisible(false);
    body->SetColor(Xal::Color(0, 255, 255, 255));
    highlight = velkar::AddPicture(*this, "hightlight", LightPath(image));
    highlight->SetVisible(false);
}

void CGuardSymbol::Replace(velkar::CSequence*& running, velkar::CSequence* next)
{
    if (running && !running->IsDestroyed()) running->Destroy();
    running = next;
    if (next) AddChild(next);
}

void CGuardSymbol::Appear()
{
    body->SetVisible(true);
    auto* fade = new velkar::CSequence("SymbolAppears");
    // The flag shown turns true only when the one-second fade is over, not when it starts.
    fade->Then<Xal::CAlphaToAction>(body, 1.0f, 255.0f, 1.0f).Then<velkar::CCallAction>([this] {
        shown = true;
        bodyFade = nullptr;
    });
    Replace(bodyFade, fade);
}

void CGuardSymbol::Remove()
{
    // Both fades stop first; one still running would change the alpha or the flags after the
    // reset.
    Replace(bodyFade, nullptr);
    Replace(lightFade, nullptr);
    body->SetColor(Xal::Color(1, 255, 255, 255));
    body->SetVisible(false);
    highlight->SetVisible(false);
    shown = false;
}

void CGuardSymbol::Light()
{
    Xal::PlayKnownSound("minigame_final_fight_show_symbol");
    highlight->SetColor(Xal::Color(0, 255, 255, 255));
    highlight->SetVisible(true);
    auto* pulse = new velkar::CSequence("SymbolLights");
    pulse->Then<Xal::CAlphaToAction>(highlight, 0.5f, 255.0f, 0.5f);
    // Half a second in, then four swings of 0.3: 1.7 seconds in all, ending at full alpha.
    for (const float alpha : {50.0f, 255.0f, 120.0f, 255.0f}) pulse->Then<Xal::CAlphaToAction>(highlight, 0.3f, alpha, 0.3f);
    pulse->Then<velkar::CCallAction>([this] { lightFade = nullptr; });
    Replace(lightFade, pulse);
}

void CGuardSymbol::Dim()
{
    auto* fade = new velkar::CSequence("SymbolDims");
    fade->Then<Xal::CAlphaToAction>(highlight, 1.0f, 0.0f, 1.0f).Then<velkar::CCallAction>([this] {
        highlight->SetVisible(false);
        lightFade = nullptr;
    });
    Replace(lightFade, fade);
}

} // namespace final_fight
