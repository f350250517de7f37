#pragma once

#include "Game/menu/MenuWindow.h"

namespace velkar {

class CSceneVelkar;

// Rates a finished level with one to three stars, keeps the result in the profile and
// leads on: "restart", "menu" (the map) or "next" (the next level). Earned stars grow in
// one after another, each with a chime.
class CWinWindow : public game::CMenuWindow {
public:
    static constexpr const char* kName = "Win Window";
    static constexpr const char* kScreen = "xml/screens/velkar/window_win.xml";
    static constexpr float kStarStartScale = 1.88f;
    static constexpr float kStarGrowSeconds = 0.6f;
    static constexpr float kStarShowSeconds = 0.25f;
    static constexpr float kStarPauseSeconds = 0.5f;
    // The trophies of the win are announced this long after the last star, so that the
    // announcement does not hide the stars as they land.
    static constexpr float kTrophiesAfterStarsSeconds = 1.0f;

    CWinWindow(std::string name, CSceneVelkar& scene);
    void OnShowStart() override;
    void DispatchEvent(Xal::Event event, Xal::CBaseObject* sender) override;

    // The rating given when the window opened.
    int GetStars() const { return stars; }

private:
    void AnimateStars();
    // The trophies a win earns, counted once: after the stars, or when the player leaves
    // the window before that.
    void CountTrophies();
    // Trophy announcements opened before this window was attached come in front of it.
    void BringAnnouncementsForward();

    CSceneVelkar& scene;
    int stars = 0;
    bool rated = false;
    bool chosen = false;
    bool trophiesCounted = false;
};

} // namespace velkar
