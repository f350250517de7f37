/*
 * Builds the balloon game from its screen, outline and arrow files and joins the parts by
 * callbacks. A flying arrow passes its tip to the balloon, the balloon's new inflation sends the
 * arrows out again, and its arrival at the goal height ends the game through FlyAway. The scene
 * tree holds the objects, while the members here are plain pointers for quick access. Missing
 * files are reported and leave a simpler game instead of stopping the build.
 */
#include "Game/minigames/aerostat/SceneAerostat.h"

#include "Engine/actions/MoveActions.h"
#include "Engine/core/Log.h"
#include "Engine/files/ResourceManager.h"
#include "Game/level/common/Sequence.h"
#include "Game/minigames/aerostat/Aerostat.h"
#include "Game/minigames/aerostat/Arrow.h"
#include "Game/minigames/aerostat/ArrowData.h"
#include "Game/minigames/frame/CallAction.h"
#include "Game/minigames/frame/Picture.h"

#include <algorithm>
#include <pugixml.hpp>

namespace aerostat {

namespace {

constexpr const char* kShadow = "images/minigames/aerostat/shadow.png";
constexpr float kShadowY = 316.0f; // on the meadow below the basket

} // namespace

CSceneAerostat::CSceneAerostat() : CMinigameBase("Spear")
{
    helpKey = "minigame_2";
    solvedTrophy = "trophy_26";
}

Xal::CBaseObject* CSceneAerostat::Container(const char* name)
{
    if (Xal::CBaseObject* found = screen->GetChild(name, true)) return found;
    Xal::Info("Balloon screen %s has no \"%s\"; an empty one stands in", kScreen, name);
    auto* made = new Xal::CBaseObject(name);
    screen->AddChild(made);
    return made;
}

void CSceneAerostat::BuildWindow()
{
    screen = new Xal::CBaseObject("screen");
    AddChild(screen);
    screen->LoadFromFile(kScreen);
    Xal::CBaseObject* shadows = Container("arrows_shadow_container");
    Xal::CBaseObject* flying = Container("arrows_container");
    Xal::CBaseObject* place = Container("aerostat_container");
    shadow = velkar::AddPicture(*Container("aerostat_shadow"), "shadow", kShadow);
    shadow->SetPositionF(0.0f, kShadowY, 0.0f);

    std::vector<Xal::Vector> outline;
    std::vector<SArrowData> data;
    {
        // The braces end each document handle's life once its data has been read out.
        Xal::CXmlDocumentHandle document(kOutline);
        if (document.Document()) outline = ReadOutline(document.Document()->document_element());
        if (outline.size() < 3) Xal::Info("Balloon outline %s has fewer than 3 points; no arrow can pierce it", kOutline);
    }
    {
        Xal::CXmlDocumentHandle document(kArrows);
        if (document.Document()) data = ReadArrows(document.Document()->document_element(), kArrows);
        else Xal::Info("Balloon arrows %s are missing; the balloon rises alone", kArrows);
    }
    balloon = new CAerostat(std::move(outline));
    balloon->onAway = [this] { FlyAway(); };
    balloon->onReinflate = [this] {
        // Arrows whose life ran out have been resting at home and begin their wait now; Activate
        // itself passes over those still being knocked back.
        for (CArrow* arrow : arrows) arrow->Activate();
    };
    place->AddChild(balloon);
    for (const SArrowData& one : data) {
        // This shadow belongs to one arrow and hides the member of the same name, which is the
        // balloon's. It goes into its own layer, apart from the arrow.
        auto* shadow = new Xal::CGraphicsObject("arrow_shadow");
        shadows->AddChild(shadow);
        auto* arrow = new CArrow(one, shadow);
        arrow->onFly = [this](const Xal::Vector& tip) { balloon->Hit(tip); };
        flying->AddChild(arrow);
        arrows.push_back(arrow);
    }
    BuildFrame();
}

int CSceneAerostat::Update()
{
    const int result = CMinigameBase::Update();
    // Both are null until BuildWindow has run.
    if (balloon && shadow) {
        // Smaller and paler the higher the balloon is; gone by the time it flies away.
        const float height = CAerostat::kStartY - balloon->GetPosition().y;
        // near is 1 on the ground and 0 at kAwayY. At the goal height of -250 it is 1 - 450 / 700,
        // about 0.36, which gives a scale of 0.61 and an opacity of 91.
        const float near = std::clamp(1.0f - height / (CAerostat::kStartY - CAerostat::kAwayY), 0.0f, 1.0f);
        shadow->SetScaleF(0.4f + 0.6f * near, 0.4f + 0.6f * near, 1.0f);
        shadow->SetColor(Xal::Color(uint8_t(255.0f * near), 255, 255, 255));
    }
    return result;
}

void CSceneAerostat::FlyAway()
{
    won = true;
    // The win is counted before the flight, which is only shown afterwards.
    CountSolved();
    // The balloon ignores hits by now; freezing stops the arrows' flight and their answer to
    // clicks.
    for (CArrow* arrow : arrows) arrow->Freeze();
    auto* away = new velkar::CSequence("BalloonAway");
    // The game is left from the sequence's last step, so the balloon is seen flying off first.
    away->Then<Xal::CMoveToAction>(balloon, CAerostat::kAwaySeconds, Xal::Vector{0.0f, CAerostat::kAwayY, 0.0f},
                                   CAerostat::kAwaySeconds)
        .Then<velkar::CCallAction>([this] { SkipMinigame(); });
    AddChild(away);
}

} // namespace aerostat
