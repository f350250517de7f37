/*
 * Runs a board of crystals from loading to the closing animation. The board holds the rules, state
 * keeps the step of each crystal and lit remembers which ones were last shown as lit. A press
 * turns one crystal, works out the new lighting and fades only what differs from lit; CheckWin
 * then either starts the finale or clears busy for the next press. An index means the same crystal
 * in the board, state, lit, crystals and rays, so these must be filled in the same order.
 */
#include "Game/minigames/star/SceneStar.h"

#include "Engine/actions/AlphaActions.h"
#include "Engine/actions/CallbackActions.h"
#include "Engine/actions/ServiceActions.h"
#include "Engine/core/Engine.h"
#include "Engine/core/Log.h"
#include "Engine/scene/ButtonObject.h"
#include "Engine/scene/Clip.h"
#include "Engine/scene/GraphicsObject.h"
#include "Game/level/common/Sequence.h"
#include "Game/minigames/frame/MinigameRegistry.h"
#include "Game/minigames/frame/Picture.h"
#include "Game/minigames/star/Crystal.h"
#include "Game/minigames/star/StarSolver.h"

#include <cmath>
#include <pugixml.hpp>

namespace star {

namespace {

constexpr const char* kImages = "images/minigames/star/";

} // namespace

CSceneStar::CSceneStar(int board) : CMinigameBase("Star"), boardNumber(board)
{
    helpKey = "minigame_3";
    solvedTrophy = "trophy_23";
}

void CSceneStar::BuildWindow()
{
    velkar::AddPicture(*this, "background", std::string(kImages) + "background.png");
    auto* crystalContainer = new Xal::CBaseObject("crystal_container");
    AddChild(crystalContainer);
    velkar::AddPicture(*this, "shadow", std::string(kImages) + "shadow.png");
    raysContainer = new Xal::CBaseObject("rays_container");
    AddChild(raysContainer);
    lightingClip = new Xal::CClip("LightingClip");
    lightingClip->Load("animations/dragon_light.xml", "Lighting");
    lightingClip->SetAnchor(Xal::HS_UL);
    lightingClip->SetAnimType(Xal::ForwardOnce);
    lightingClip->Stop();
    AddChild(lightingClip);

    const std::string file = velkar::BoardPath(kFolder, boardNumber);
    playable = LoadBoard(file, [this, &file](const pugi::xml_node& root) { return board.Read(root, file); });
    // Without a board the window still gets its frame, but no crystals are made and NextMove gives
    // nothing.
    if (!playable) {
        BuildFrame();
        return;
    }
    state = board.Start();
    lit = board.Lit(state);
    for (size_t c = 0; c < board.Crystals().size(); ++c) {
        const SCrystal& data = board.Crystals()[c];
        auto* crystal = new CCrystal(int(c));
        crystal->SetPosition(data.at);
        crystal->onPress = [this](int index) { Press(index); };
        if (lit[c]) crystal->Light()->SetColor(Xal::Color(255, 255, 255, 255));
        crystalContainer->AddChild(crystal);
        crystals.push_back(crystal);
        // The first number is the alpha: an unlit ray is present but transparent, so Fade can
        // bring it in later.
        const Xal::Color rayColour(lit[c] ? 255 : 0, 255, 255, 255);
        // Plain rays are children of the crystal, where ShowLit finds them by their id, and Rotate
        // does not turn them. The typed rays below go into raysContainer, which the finale fades
        // as a whole.
        for (int plain = 0; plain < data.plainRays; ++plain) {
            Xal::CGraphicsObject* ray = velkar::AddPicture(*crystal, "ray", std::string(kImages) + "ray.png");
            ray->SetHotSpot(Xal::HS_ML);
            ray->SetColor(rayColour);
        }
        // An entry is added even for a crystal without typed rays, so that rays and crystals keep
        // the same indices.
        rays.emplace_back();
        for (const SRay& ray : data.rays) {
            Xal::CGraphicsObject* picture = velkar::AddPicture(*raysContainer, "ray", std::string(kImages) + "ray_" + ray.type + ".png");
            picture->SetHotSpot(Xal::HS_ML);
            picture->SetPosition(data.at);
            // Each ray needs at least one angle here; the first is the one for step 0.
            picture->SetRotation(ray.angles.front());
            picture->SetColor(rayColour);
            rays.back().push_back(picture);
        }
    }
    BuildFrame();
    RequireSolvable(Solve(board, state).outcome, file);
}

CCrystal* CSceneStar::Crystal(int index) const
{
    return index >= 0 && size_t(index) < crystals.size() ? crystals[size_t(index)] : nullptr;
}

Xal::CGraphicsObject* CSceneStar::Ray(int crystal, size_t ray) const
{
    if (crystal < 0 || size_t(crystal) >= rays.size() || ray >= rays[size_t(crystal)].size()) return nullptr;
    return rays[size_t(crystal)][ray];
}

// Solves from the current state on every call, so the answer follows whatever has been pressed.
// There is no value when the board did not load or the solver returns no moves.
std::optional<int> CSceneStar::NextMove() const
{
    if (!playable) return std::nullopt;
    const velkar::SSolution<int> solution = Solve(board, state);
    if (solution.moves.empty()) return std::nullopt;
    return solution.moves.front();
}

// busy goes up before the turn and comes down in CheckWin, so presses during a turn are dropped.
// After a win it stays up and the board takes no more presses.
void CSceneStar::Press(int crystal)
{
    if (busy || IsClosing() || !Crystal(crystal)) return;
    busy = true;
    Rotate(crystal);
}

void CSceneStar::Rotate(int c)
{
    // The state changes at once and the tweens only catch up with it, so the angles and lighting
    // below already belong to the new step.
    state[size_t(c)] = board.NextStep(c, state[size_t(c)]);
    Xal::PlayKnownSound("wave2_minigame_dragon_rotate");
    CCrystal& crystal = *crystals[size_t(c)];
    if (Xal::HasEngine()) {
        Xal::CTweenManager& tweens = Xal::GetEngine().tweens;
        // Only the body's tween carries the callback, so CheckWin runs once for a press.
        tweens.RotateBy(crystal.Body(), kTurnDegrees, 0.0f, [this](void*) { CheckWin(); });
        tweens.RotateBy(crystal.Light(), kTurnDegrees, 0.0f);
        for (size_t r = 0; r < rays[size_t(c)].size(); ++r) {
            Xal::CGraphicsObject* ray = rays[size_t(c)][r];
            const float angle = board.Crystals()[size_t(c)].rays[r].angles[size_t(state[size_t(c)])];
            // The short way round: from the last step back to the first is one more turn.
            const float turn = std::remainder(angle - ray->GetRotation(), 360.0f);
            // From 300 degrees to an angle of 0, the remainder of -300 is 60, so the ray goes on
            // to 360 and not back through 300. A rotation beyond a full circle does no harm to the
            // next turn, as the remainder takes out whole circles.
            tweens.RotateTo(ray, ray->GetRotation() + turn, 0.0f);
        }
    }
    const std::vector<bool> now = board.Lit(state);
    for (size_t k = 0; k < now.size(); ++k)
        if (now[k] != lit[k]) ShowLit(int(k), now[k]);
    lit = now;
    // With no engine there is no tween to call back, so the check that clears busy has to be made
    // here.
    if (!Xal::HasEngine()) CheckWin();
}

void CSceneStar::ShowLit(int c, bool on)
{
    // Going dark starts at once, while lighting up waits for kLightDelay.
    const float delay = on ? kLightDelay : 0.0f;
    const float alpha = on ? 255.0f : 0.0f;
    Fade(crystals[size_t(c)]->Light(), alpha, delay);
    for (Xal::CGraphicsObject* ray : rays[size_t(c)]) Fade(ray, alpha, delay);
    for (size_t i = 0; i < crystals[size_t(c)]->ChildCount(); ++i) {
        Xal::CBaseObject* child = crystals[size_t(c)]->ChildAt(i);
        if (child->GetId() == "ray") Fade(child, alpha, delay);
    }
}

void CSceneStar::Fade(Xal::CBaseObject* object, float alpha, float delay)
{
    if (!Xal::HasEngine()) {
        object->SetColor(Xal::Color(uint8_t(alpha), 255, 255, 255));
        return;
    }
    Xal::CTweenManager& tweens = Xal::GetEngine().tweens;
    // A light that changes its mind while it still fades follows the newer change only.
    auto running = fades.find(object);
    if (running != fades.end()) tweens.Cancel(running->second);
    // A finished fade removes its own entry, so Cancel is not called later with the handle of a
    // fade that has ended.
    const auto forget = [this, object](void*) { fades.erase(object); };
    fades[object] = tweens.FadeTo(object, alpha, kFadeSeconds, delay, forget);
}

void CSceneStar::CheckWin()
{
    if (board.IsSolved(state)) Win();
    else busy = false;
}

void CSceneStar::Win()
{
    // The solve is counted before the finale starts, not when it ends.
    CountSolved();
    Xal::PlayKnownSound("wave2_minigame_dragon_win");
    auto* finale = new velkar::CSequence("StarWon");
    // The rays dip to 180, return to 255, dip to 150, return to 200 and then go to 0 before the
    // lighting clip starts. The last sleep is worked out here from the clip's duration plus
    // kCloseAfterLighting, and SkipMinigame follows it; without a clip only kCloseAfterLighting
    // remains.
    finale->Then<Xal::CSleepAction>(1.0f)
        .Then<Xal::CAlphaToAction>(raysContainer, 0.2f, 180.0f, 0.2f)
        .Then<Xal::CAlphaToAction>(raysContainer, 0.2f, 255.0f, 0.2f)
        .Then<Xal::CSleepAction>(0.2f)
        .Then<Xal::CAlphaToAction>(raysContainer, 0.1f, 150.0f, 0.1f)
        .Then<Xal::CAlphaToAction>(raysContainer, 0.1f, 200.0f, 0.1f)
        .Then<Xal::CSleepAction>(0.3f)
        .Then<Xal::CAlphaToAction>(raysContainer, 0.3f, 0.0f, 0.8f)
        .Then<Xal::CCallbackAction>(this, &CSceneStar::StartLighting)
        .Then<Xal::CSleepAction>((lightingClip ? lightingClip->GetDuration() : 0.0f) + kCloseAfterLighting)
        .Then<Xal::CCallbackAction>(static_cast<velkar::CMinigameBase*>(this), &velkar::CMinigameBase::SkipMinigame);
    AddChild(finale);
}

void CSceneStar::StartLighting()
{
    if (lightingClip) lightingClip->Play(true);
}

} // namespace star
