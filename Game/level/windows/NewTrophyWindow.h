#pragma once

#include "Game/menu/MenuWindow.h"

namespace velkar {

struct STrophyState;

// Announces a trophy the moment it is earned: its picture, name and description. Closes
// on "close".
class CNewTrophyWindow : public game::CMenuWindow {
public:
    static constexpr const char* kName = "New Trophy Window";
    static constexpr const char* kScreen = "xml/screens/common/window_new_trophy.xml";
    // Above everything a scene holds.
    static constexpr int kLayer = 1215752191;
    // Shown for a trophy whose own picture is missing.
    static constexpr const char* kFallbackPicture = "images/trophies/trophy_unknown.png";

    explicit CNewTrophyWindow(std::string name) : CMenuWindow(std::move(name), kScreen) {}
    void Fill(const std::string& id);
    void DispatchEvent(Xal::Event event, Xal::CBaseObject* sender) override;
};

// The picture of a trophy: "images/trophies/" + id + ".png".
std::string TrophyPicture(const std::string& id);

// Opens the new-trophy window for a trophy over the front-most open scene.
void ShowNewTrophyWindow(const STrophyState& trophy);

} // namespace velkar
