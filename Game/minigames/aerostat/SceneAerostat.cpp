#include "Game/minigames/aerostat/SceneAerostat.h"

#include "Engine/actions/MoveActions.h"
#include "Engine/core/Log.h"
#include "Engine/files/ResourceManager.h"
#include "Game/level/common/Sequence.h"
#include "Game/minigames/aerostat/Aerostat.h"
#include "Game/minigames/aerostat/Arrow.h"
#include "Game/minigames/aerostat/ArrowData.h"
#include "Game/minigames/frame/CallAction.h"

#include <pugixml.hpp>

namespace aerostat {

CSceneAerostat::CSceneAerostat() : CMinigameBase("Spear") { helpKey = "minigame_2"; }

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
    Container("aerostat_shadow");

    std::vector<Xal::Vector> outline;
    std::vector<SArrowData> data;
    {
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
        for (CArrow* arrow : arrows) arrow->Activate();
    };
    place->AddChild(balloon);
    for (const SArrowData& one : data) {
        auto* shadow = new Xal::CGraphicsObject("arrow_shadow");
        shadows->AddChild(shadow);
        auto* arrow = new CArrow(one, shadow);
        arrow->onFly = [this](const Xal::Vector& tip) { balloon->Hit(tip); };
        flying->AddChild(arrow);
        arrows.push_back(arrow);
    }
    BuildFrame();
}

void CSceneAerostat::FlyAway()
{
    won = true;
    for (CArrow* arrow : arrows) arrow->Freeze();
    auto* away = new velkar::CSequence("BalloonAway");
    away->Then<Xal::CMoveToAction>(balloon, CAerostat::kAwaySeconds, Xal::Vector{0.0f, CAerostat::kAwayY, 0.0f},
                                   CAerostat::kAwaySeconds)
        .Then<velkar::CCallAction>([this] { SkipMinigame(); });
    AddChild(away);
}

} // namespace aerostat
