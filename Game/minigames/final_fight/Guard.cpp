/*
 * A guard keeps three films as children, of which only stay loops, and Leave hands over from stay
 * to hide; an area pairs a place with the outline that strikes are tested against.
 */
#include "Game/minigames/final_fight/Guard.h"

#include "Game/minigames/final_fight/FightConfig.h"
#include "Game/minigames/frame/Film.h"

namespace final_fight {

CGuard::CGuard(const SGuardData& data) : CBaseObject("guard"), id(data.id)
{
    const auto film = [this](const char* name, const std::string& path, bool loop) {
        auto* made = new velkar::CFilm(name);
        made->OpenFilm(path, loop, false);
        AddChild(made);
        return made;
    };
    stay = film("stay", data.stay, true);
    hide = film("hide", data.hide, false);
    show = film("show", data.show, false);
}

void CGuard::Leave()
{
    stay->Halt();
    // The film plays once and is halted at its end.
    hide->Start([this] { hide->Halt(); });
}

CGuardArea::CGuardArea(const Xal::Vector& place, std::vector<Xal::Vector> points)
    : CBaseObject("area"), outline(std::move(points))
{
    SetPosition(place);
}

bool CGuardArea::Contains(const Xal::Vector& point) const
{
    // Fewer than three points enclose nothing, so such an area cannot be hit.
    return outline.size() >= 3 && Xal::PolygonContains(outline.data(), outline.size(), point);
}

} // namespace final_fight
