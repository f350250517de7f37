#pragma once

#include "Game/menu/MenuWindow.h"

namespace velkar {

class CSceneVelkar;

// Holds the level while the player restarts, leaves for the map (each asked again in a
// confirm window), changes options or continues.
class CPauseWindow : public game::CMenuWindow {
public:
    static constexpr const char* kName = "PauseMenu";
    static constexpr const char* kScreen = "xml/screens/velkar/window_pause.xml";

    CPauseWindow(std::string name, CSceneVelkar& scene);
    void DispatchEvent(Xal::Event event, Xal::CBaseObject* sender) override;

private:
    void OnButton(const std::string& id);
    void OnConfirmed(const std::string& window);

    CSceneVelkar& scene;
    bool leaving = false;
};

} // namespace velkar
