#pragma once

#include "Engine/actions/BaseAction.h"
#include "Engine/scene/BaseScene.h"

#include <memory>
#include <vector>

namespace Xal {
class CActionQueue;
class CVideoObject;
} // namespace Xal

namespace velkar {

// The comics scene: fades in from white, plays the film of its screen file, fades it out
// and opens the map. A click (or Esc) that nothing else takes jumps over the fade or the
// film.
class CSceneComics : public Xal::CBaseScene {
public:
    static constexpr const char* kName = "scene_comics";
    static constexpr const char* kScreen = "xml/screens/comics/comics.xml";
    static constexpr float kFadeSeconds = 0.8f;

    explicit CSceneComics(std::string name = kName);
    ~CSceneComics() override;
    void OnShow() override;
    int OnMouseUp(int button) override;
    int OnKeyDown(int key) override;
    void OnChildRemoved(Xal::CBaseObject* child) override;

private:
    void HideOverlay();
    void OpenMap();
    void SkipStep();

    Xal::CActionQueue* queue = nullptr;
    Xal::CVideoObject* film = nullptr;
    std::vector<std::unique_ptr<Xal::CBaseAction>> steps;
};

} // namespace velkar
