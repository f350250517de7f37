#pragma once

#include <string>

namespace Xal {
class CBaseObject;
}

namespace velkar {

// The names of what an announcement window (new trophy, new booster) fills.
struct SAnnouncement {
    std::string picture;
    const char* nameLabel = "";
    std::string nameKey;
    const char* descriptionLabel = "";
    std::string descriptionKey;
};

// Puts the picture "Icon" into the child "place", the localised name and description into
// their labels (the description wraps within kDescriptionWidth) and plays the fanfare.
// Missing children are skipped.
void FillAnnouncement(Xal::CBaseObject& window, const SAnnouncement& content);

constexpr float kDescriptionWidth = 400.0f;

// A window tells whether it is an open one of that name (shown and not on its way out).
bool IsOpenWindow(const Xal::CBaseObject* window);

} // namespace velkar
