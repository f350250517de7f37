/*
 * Runs the ship puzzle stage by stage: while the anchor is held the ship sails toward it, past
 * checkpoints and obstacles, with pirates in pursuit. Update passes the frame time to Sail, which
 * ends in Finish at the last checkpoint or in Sink on a collision. Sink waits and calls Restart,
 * which goes back to the last checkpoint passed; Finish leads through StageFaded to the next stage
 * or to closing. The finishing and sinking flags hold Sail still during these transitions, and
 * BuildStage must succeed before any of this can run.
 */
#include "Game/minigames/ship/SceneShip.h"

#include "Engine/actions/CallbackActions.h"
#include "Engine/actions/ServiceActions.h"
#include "Engine/audio/SoundManager.h"
#include "Engine/core/Engine.h"
#include "Engine/core/Log.h"
#include "Engine/files/ResourceManager.h"
#include "Engine/scene/ButtonObject.h"
#include "Game/level/common/Sequence.h"
#include "Game/minigames/frame/Picture.h"
#include "Game/minigames/ship/ShipPieces.h"

#include <cmath>
#include <pugixml.hpp>

namespace ship {

namespace {

constexpr const char* kImages = "images/minigames/ship/";
constexpr const char* kMoveSound = "minigame_ship_move";

void StopSound(const char* name)
{
    if (Xal::HasEngine()) Xal::GetEngine().sound.Stop(name);
}

} // namespace

CSceneShip::CSceneShip() : CMinigameBase("Ship")
{
    helpKey = "minigame_1";
    solvedTrophy = "trophy_25";
}

void CSceneShip::BuildWindow()
{
    RemoveAllChilds();
    finishing = false;
    stage = -1;
    gameContainer = new Xal::CBaseObject("game_container");
    AddChild(gameContainer);
    // BuildStage fades this cover, so it must exist before the first stage is built. Being added
    // after the container, it lies over the stage's pieces.
    dark = velkar::AddPicture(*this, "dark", "images/effects/mask.png");
    dark->SetScaleF(683.0f, 384.0f, 1.0f);
    {
        // Read once ahead of the first stage, because data.Read needs the outline for that stage
        // and for the later ones.
        Xal::CXmlDocumentHandle document(kStoneConfig);
        if (document.Document()) stoneOutline = ReadStoneOutline(document.Document()->document_element(), kStoneConfig);
        else Xal::Info("Minigame Ship: no rock outline %s; rocks sink nothing", kStoneConfig);
    }
    BuildStage(1);
    BuildFrame();
    // The stage may have been refused before the frame existed.
    if (obstacles && !finishing && CheckStage(data, ship->Size(), kConfig) != velkar::ESolveOutcome::Solved) OfferSkip();
}

// Expects an empty container and empty piece lists, since it only adds to them. On false no pieces
// were made and the window is set to close.
bool CSceneShip::BuildStage(int number)
{
    stage = number;
    const bool playable = LoadBoard(kConfig, [&](const pugi::xml_node& root) { return data.Read(root, number, stoneOutline, kConfig); });
    if (!playable) {
        // Sail returns at once without obstacles, so nothing moves until the refused window
        // closes.
        obstacles.reset();
        return false;
    }
    obstacles = std::make_unique<CObstacles>(data);
    velkar::AddPicture(*gameContainer, "back", data.background);
    for (const SStoneData& stoneData : data.stones) {
        auto* stone = new CStone();
        stone->SetTexture(std::string(kImages) + "stone.png");
        stone->SetPosition(stoneData.at);
        stone->SetScaleF(stoneData.scale, stoneData.scale, 1.0f);
        stone->outline = stoneData.outline;
        gameContainer->AddChild(stone);
        stones.push_back(stone);
    }
    for (const SPirateData& pirateData : data.pirates) {
        auto* pirate = new CPiratesShip();
        pirate->SetTexture(std::string(kImages) + "pirates_ship.png");
        pirate->startPosition = pirateData.at;
        pirate->speed = pirateData.speed;
        pirate->SetPosition(pirateData.at);
        gameContainer->AddChild(pirate);
        pirates.push_back(pirate);
    }
    ship = new CShip();
    // Needs at least one checkpoint: the first is the starting place, the last the goal.
    ship->SetPosition(data.checkpoints.front().shipPosition);
    gameContainer->AddChild(ship);
    velkar::AddPicture(*gameContainer, "exit_overlay", std::string(kImages) + "exit_overlay.png")->SetPositionF(400.5f, -180.5f, 0.0f);
    anchor = new CAnchor();
    anchor->SetPosition(data.checkpoints.front().anchorPosition);
    // Holding the anchor is what drives the ship: Sail reads the moving flag set here, and letting
    // go stops ship and sound together.
    anchor->onHold = [this](bool held) {
        Xal::PlayKnownSound(held ? "minigame_ship_anchor_up" : "minigame_ship_anchor_down");
        SetMoving(held);
    };
    gameContainer->AddChild(anchor);
    currentCheckpoint = 0;
    sinking = false;
    // The stage starts fully dark and clears over kFadeSeconds; with no engine to run the fade it
    // is cleared directly.
    dark->SetColor(Xal::Color(255, 255, 255, 255));
    if (Xal::HasEngine()) Xal::GetEngine().tweens.FadeTo(dark, 0.0f, kFadeSeconds, 0.0f);
    else dark->SetColor(Xal::Color(0, 255, 255, 255));
    return true;
}

void CSceneShip::SetMoving(bool on)
{
    if (!ship) return;
    ship->moving = on;
    if (on) Xal::PlayKnownSound(kMoveSound);
    else StopSound(kMoveSound);
}

int CSceneShip::Update()
{
    // The base goes first because it may begin to close the window, which Sail then respects.
    const int result = CMinigameBase::Update();
    if (Xal::HasEngine()) Sail(float(Xal::GetEngine().frameDelta));
    return result;
}

void CSceneShip::Sail(float dt)
{
    // A frame time that is no number would carry every ship off to no place at all.
    if (!obstacles || !ship || IsClosing() || finishing || sinking || !std::isfinite(dt) || dt <= 0.0f) return;
    const Xal::Vector size = ship->Size();
    if (ship->moving) {
        const Xal::Vector at = SailToward(ship->GetPosition(), anchor->GetPosition(), dt);
        ship->SetPosition(at);
        // Checked before the obstacles, so a ship that passes a checkpoint and strikes a rock in
        // the same step restarts from the new checkpoint, and reaching the last one wins outright.
        const int passed = PassedCheckpoint(data, currentCheckpoint, at);
        if (passed >= 0) {
            currentCheckpoint = passed;
            // With three checkpoints, passing index 2 finishes the stage.
            if (size_t(passed) + 1 == data.checkpoints.size()) {
                Finish();
                return;
            }
        }
        if (obstacles->BoxHits(at, size)) {
            Sink();
            return;
        }
    }
    // Read again after the move, so pirates aim at where the ship is now. They give chase even
    // while it lies still.
    const Xal::Vector shipAt = ship->GetPosition();
    for (CPiratesShip* pirate : pirates) {
        if (pirate->stopped || !Chases(pirate->GetPosition(), shipAt)) continue;
        const Xal::Vector next = ChaseStep(pirate->GetPosition(), shipAt, pirate->speed, dt);
        // A blocked step is dropped whole: the pirate keeps its place and tries again next frame.
        if (obstacles->BoxHits(next, pirate->GetSize())) continue;
        pirate->SetPosition(next);
        if (BoxesOverlap(next, pirate->GetSize(), shipAt, size)) {
            Xal::PlayKnownSound("minigame_ship_pirates");
            Sink();
            return;
        }
    }
}

void CSceneShip::Finish()
{
    // The flag is cleared directly and not through SetMoving, which would cut the sound before the
    // glide is over.
    ship->moving = false;
    anchor->SetDisabled(true);
    anchor->SetVisible(false);
    anchor->Release();
    finishing = true;
    Xal::PlayKnownSound("minigame_ship_stage_done");
    const Xal::Vector end = data.checkpoints[size_t(currentCheckpoint)].shipPosition;
    if (!Xal::HasEngine()) {
        ship->SetPosition(end);
        StageFaded();
        return;
    }
    Xal::CTweenManager& tweens = Xal::GetEngine().tweens;
    tweens.MoveTo(ship, end.x, end.y, kGlideSeconds, 0.0f);
    // The fade is delayed by the length of the glide, so the ship reaches its end point before the
    // picture darkens.
    tweens.FadeTo(dark, 255.0f, kFadeSeconds, kGlideSeconds, [this](void*) { StageFaded(); });
}

void CSceneShip::StageFaded()
{
    // The move sound ran on through the glide; the stage is over now.
    StopSound(kMoveSound);
    if (stage >= kStages) {
        // Has to precede the closing, because the trophy is paid out as the window hides; a
        // player's skip never comes this way.
        CountSolved(); // every stage steered to its shore
        SkipMinigame();
    } else {
        NextStage();
    }
}

void CSceneShip::NextStage()
{
    stones.clear();
    pirates.clear();
    ship = nullptr;
    anchor = nullptr;
    // Tweens point at the pieces, so they are cancelled before the pieces go. The dark cover is
    // outside the container and is not affected.
    if (Xal::HasEngine()) Xal::GetEngine().tweens.CancelBelow(*gameContainer);
    gameContainer->RemoveAllChilds();
    finishing = false;
    // A refused stage leaves ship null, so the check below must not be reached.
    if (!BuildStage(stage + 1)) return;
    if (CheckStage(data, ship->Size(), kConfig) != velkar::ESolveOutcome::Solved) OfferSkip();
}

void CSceneShip::Sink()
{
    // One sinking at a time: a second would queue another Restart.
    if (sinking || !ship) return;
    sinking = true;
    ship->moving = false;
    // A sunk ship sails no more: its loop would otherwise run on until the next release.
    StopSound(kMoveSound);
    Xal::PlayKnownSound("minigame_ship_ship_down");
    ship->ShowSunk(true);
    anchor->Release();
    anchor->SetVisible(false);
    anchor->SetDisabled(true);
    for (CPiratesShip* pirate : pirates) pirate->stopped = true;
    auto* wait = new velkar::CSequence("ShipSunk");
    wait->Then<Xal::CSleepAction>(kSinkSeconds).Then<Xal::CCallbackAction>(this, &CSceneShip::Restart);
    // Hung on the container, so clearing the stage's pieces drops the pending Restart too.
    gameContainer->AddChild(wait);
}

// Progress is kept, as currentCheckpoint does not change, but the pirates return to their first
// places. The ship stays still until the anchor is held again.
void CSceneShip::Restart()
{
    const SCheckpoint& checkpoint = data.checkpoints[size_t(currentCheckpoint)];
    ship->ShowSunk(false);
    ship->SetPosition(checkpoint.shipPosition);
    anchor->SetPosition(checkpoint.anchorPosition);
    anchor->SetVisible(true);
    anchor->SetDisabled(false);
    for (CPiratesShip* pirate : pirates) {
        pirate->SetPosition(pirate->startPosition);
        pirate->stopped = false;
    }
    // Cleared last, once every piece is back in place, because it lets Sail run again.
    sinking = false;
}

} // namespace ship
