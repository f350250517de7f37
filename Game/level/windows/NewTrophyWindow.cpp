/*
 * Announces an earned trophy over the front-most scene. The trophy id yields the picture path and
 * both text keys, and a missing picture is replaced by a fallback. The finished window is handed
 * to the scene, which then owns it.
 */
#include "Game/level/windows/NewTrophyWindow.h"

#include "Engine/core/Engine.h"
#include "Engine/core/Log.h"
#include "Game/level/windows/Announcement.h"
#include "Game/meta/VelkarPlayer.h"

namespace velkar {

std::string TrophyPicture(const std::string& id) { return "images/trophies/" + id + ".png"; }

void CNewTrophyWindow::Fill(const std::string& id)
{
    std::string picture = TrophyPicture(id);
    // The check needs a file system; without one the trophy's own path is used unchecked.
    if (Xal::HasEngine() && Xal::GetEngine().files && !Xal::GetEngine().files->FileExists(picture)) {
        Xal::Info("New trophy window: no picture %s; showing %s", picture.c_str(), kFallbackPicture);
        picture = kFallbackPicture;
    }
    // The description's key carries the number after the underscore ("trophy_7" -> "trophy_desc_7").
    const size_t underscore = id.find('_');
    // Everything after the first underscore is kept. An id with no underscore gives an empty
    // number and so an empty description key, not a bare "trophy_desc_".
    const std::string number = underscore == std::string::npos ? std::string() : id.substr(underscore + 1);
    // The id itself serves as the text key of the name.
    FillAnnouncement(*this, {picture, "trophyNameLabel", id, "trophyDescriptionLabel",
                             number.empty() ? std::string() : "trophy_desc_" + number});
}

void CNewTrophyWindow::DispatchEvent(Xal::Event event, Xal::CBaseObject* sender)
{
    if (event.type == Xal::Event::MouseUp && sender && !sender->IsDisabled() && sender->GetId() == "close") Hide();
}

void ShowNewTrophyWindow(const STrophyState& trophy)
{
    if (!Xal::HasEngine()) return;
    Xal::CBaseScene* top = Xal::GetEngine().scenes.TopMostScene();
    // With no scene there is nothing to attach to, so the trophy is only logged.
    if (!top) {
        Xal::Info("Trophy %s earned with no scene open; not announced", trophy.id.c_str());
        return;
    }
    auto window = std::make_unique<CNewTrophyWindow>(CNewTrophyWindow::kName);
    window->BuildWindow();
    window->Fill(trophy.id);
    // Set before attaching: the scene inserts it after everything of a lower layer at once.
    window->SetLayer(CNewTrophyWindow::kLayer);
    window->Show();
    top->AddChild(std::move(window));
}

} // namespace velkar
