/*
 * Builds a clickable crystal from a body and a light turned to the same random angle, and hands
 * mouse presses on it to onPress with its index. The light starts fully transparent, so whoever
 * owns the crystal has to bring it up.
 */
#include "Game/minigames/star/Crystal.h"

#include "Engine/scene/GraphicsObject.h"

#include <cstdlib>
#include <string>

namespace star {

namespace {

// Crystals start turned by a whole number of these, so no two boards look alike.
constexpr float kStartTurn = 15.0f;
// 24 turns of 15 degrees cover the circle, with angles from 0 to 345.
constexpr int kStartTurns = 24;

} // namespace

CCrystal::CCrystal(int crystalIndex) : CBaseObject("crystal_" + std::to_string(crystalIndex)), index(crystalIndex)
{
    SetClickable(true);
    body = new Xal::CGraphicsObject("crystal");
    body->SetTexture(kBodyTexture);
    light = new Xal::CGraphicsObject("crystal_light");
    light->SetTexture(kLightTexture);
    light->SetColor(Xal::Color(0, 255, 255, 255));
    const float turn = kStartTurn * float(std::rand() % kStartTurns);
    body->SetRotation(turn);
    light->SetRotation(turn);
    AddChild(body);
    AddChild(light);
    SetSize(body->GetSize());
}

void CCrystal::DispatchEvent(Xal::Event event, Xal::CBaseObject* sender)
{
    if (event.type == Xal::Event::MouseDown && sender == this && onPress) onPress(index);
}

} // namespace star
