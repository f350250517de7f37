#pragma once

#include "Engine/actions/BaseAction.h"
#include "Engine/scene/BaseScene.h"

#include <functional>
#include <memory>
#include <vector>

namespace velkar {

// The main menu: play, players, game mode, options, trophies and exit, over the title
// picture; the current player's name at the top.
class CSceneTitle : public Xal::CBaseScene {
public:
    static constexpr const char* kScreen = "xml/screens/title/title.xml";
    static constexpr float kIntroSeconds = 0.8f;
    static constexpr float kPlayFadeSeconds = 0.4f;

    // Runs the opening comics of a first start, then done. The default has none yet and
    // calls done at once; the comics scene installs the real one.
    using ComicsStarter = std::function<void(CSceneTitle& title, std::function<void()> done)>;
    static void SetComicsStarter(ComicsStarter starter);

    explicit CSceneTitle(std::string name = "scene_title");
    ~CSceneTitle() override;
    void OnShow() override;
    void DispatchEvent(Xal::Event event, Xal::CBaseObject* sender) override;

    // The title scene now shown, or none.
    static CSceneTitle* Current();
    // Shows the current player's name.
    void RefreshName();

private:
    // Reports profiles found damaged at start-up, once each, after the intro fade.
    void ReportDamaged();
    void Play();
    void RunQueue(std::vector<std::unique_ptr<Xal::CBaseAction>> actions);

    std::vector<std::unique_ptr<Xal::CBaseAction>> steps;
};

} // namespace velkar
