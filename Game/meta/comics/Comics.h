#pragma once

#include <functional>
#include <string>

namespace Xal {
class CBaseObject;
class CEngine;
} // namespace Xal

namespace velkar {

class CCutScene;

inline constexpr const char* kStartComics = "xml/cutscenes/start_comics.xml";

// Plays the cut scene of file over parent, on top of its other children: finish runs when
// it has faded out, then callback. Both may be empty.
CCutScene* PlayCutScene(Xal::CBaseObject& parent, const std::string& file, std::function<void()> finish,
                        std::function<void()> callback = {}, const std::string& name = "Cutscene");

// Registers the comics scene and lets the title scene play the start comic on a profile's
// first play.
void InstallComics(Xal::CEngine& engine);

} // namespace velkar
